#!/usr/bin/env bash
# The browser build's tests (part of scripts/test.sh): builds the site, installs puppeteer-core
# as pinned in web/tests/package-lock.json into build/web/npm (it drives Debian's chromium and
# firefox-esr; no browser is downloaded), and runs web/tests/run.mjs, which compares the browser's
# game with the desktop build in build/debug. Extra arguments pick tests by name ("Firefox",
# "WebKit" for the other engines).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/web-setup.sh --test
scripts/web.sh --build

# What the comparisons run on the desktop side.
cmake --preset debug >/dev/null
cmake --build --preset debug -j"$(($(nproc) < 8 ? $(nproc) : 8))" --target carom carom_strokeends

npm=build/web/npm
if ! cmp -s web/tests/package-lock.json "$npm/package-lock.json" || [[ ! -d $npm/node_modules ]]; then
  rm -rf "$npm"
  mkdir -p "$npm"
  cp web/tests/package.json web/tests/package-lock.json "$npm/"
  # npm keeps its download cache in the clone too, not in the home folder.
  (cd "$npm" && npm ci --no-audit --no-fund --ignore-scripts --loglevel=error --cache "$PWD/../npm-cache")
fi
NODE_PATH=$PWD/$npm/node_modules CAROM_DESKTOP=$PWD/build/debug CAROM_WEB=$PWD/build/web/cmake \
  exec node web/tests/run.mjs "$@"
