#!/usr/bin/env bash
# Builds carom for the browser and serves it. Installs what it needs first (as setup.sh does):
# Debian's emscripten, and the libraries built from Debian's sources once per clone.
#
#   scripts/web.sh                   builds build/web/site/ and serves it at http://127.0.0.1:8000/
#   scripts/web.sh --host 0.0.0.0    serves it to other machines too (a phone on the same network)
#   scripts/web.sh --port 8080       another port
#   scripts/web.sh --build           only builds
set -euo pipefail
cd "$(dirname "$0")/.."

host=127.0.0.1 port=8000 serve=1
while [[ $# -gt 0 ]]; do
  case $1 in
    --build) serve=0 ;;
    --host) host=${2:?--host needs an address}; shift ;;
    --port) port=${2:?--port needs a number}; shift ;;
    -h|--help) sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "carom: web.sh: unknown option $1 (see --help)" >&2; exit 2 ;;
  esac
  shift
done

scripts/web-setup.sh
source scripts/web-env.sh
scripts/web-deps.sh
cmake --preset web >/dev/null
cmake --build --preset web -j"$(($(nproc) < 8 ? $(nproc) : 8))"
echo "carom: the site is in build/web/site/"
[[ $serve -eq 1 ]] || exit 0
if [[ $host != 127.0.0.1 && $host != localhost ]]; then
  echo "carom: a phone plays it at http://<this machine's address>:$port/; installing it and playing offline" \
    "need HTTPS (or localhost), which browsers require for a service worker"
fi
exec node web/serve.mjs build/web/site --host "$host" --port "$port"
