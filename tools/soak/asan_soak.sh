#!/usr/bin/env bash
# The long soak, always in the ASan build (cmake --preset asan), whichever build's tests ask for
# it: leaks and bad accesses over 100,000 shots are what it is there to find.
set -euo pipefail
src=$1
shots=$2
cd "$src"
cmake --preset asan >/dev/null
cmake --build --preset asan --target carom_soak -j"$(nproc)" >/dev/null
exec build/asan/tools/soak/carom_soak --shots "$shots"
