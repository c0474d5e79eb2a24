#!/usr/bin/env bash
# Builds carom (debug) and runs every test of the default set, then the browser build's tests in
# headless Chromium (scripts/web-test.sh). Long-running tests carry the label "long" and are left
# out here (see README).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset debug
cmake --build --preset debug -j"$(nproc)"
ctest --preset debug -j"$(nproc)" --label-exclude long
scripts/web-test.sh
