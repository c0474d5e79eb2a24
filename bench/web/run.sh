#!/usr/bin/env bash
# The browser build's benches (see bench/README.md, "Browser build"): builds the site and the bench
# pages, installs puppeteer-core as the browser tests do, and runs bench/web/run.mjs in headless
# Chromium. Prints one TARGET line per budget; the summary goes to build/web/bench-logs/.
#
#   bench/web/run.sh            everything, about a quarter of an hour
#   RUNS=3 bench/web/run.sh     fewer page loads per side (default 7)
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/web-setup.sh --test
scripts/web.sh --build
npm=build/web/npm
if ! cmp -s web/tests/package-lock.json "$npm/package-lock.json" || [[ ! -d $npm/node_modules ]]; then
  rm -rf "$npm"
  mkdir -p "$npm"
  cp web/tests/package.json web/tests/package-lock.json "$npm/"
  # npm keeps its download cache in the clone too, not in the home folder.
  (cd "$npm" && npm ci --no-audit --no-fund --ignore-scripts --loglevel=error --cache "$PWD/../npm-cache")
fi
NODE_PATH=$PWD/$npm/node_modules exec node bench/web/run.mjs --runs "${RUNS:-7}"
