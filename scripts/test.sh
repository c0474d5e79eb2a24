#!/usr/bin/env bash
# What CI runs on a fresh machine: the format of every C++ file; the debug build and every test of
# the default set; the unit tests again under ASan and UBSan; the tests that run threads of ours
# under TSan; then the browser build's tests in headless Chromium, and their core in Firefox and
# WebKit (scripts/web-test.sh).
# Long-running tests carry the label "long" and are left out here (see README).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
step() { echo "== $*"; }

scripts/setup.sh
step "format (clang-format 14, .clang-format)"
scripts/format.sh --check

step "debug build and tests"
cmake --preset debug
cmake --build --preset debug -j"$jobs"
ctest --preset debug -j"$jobs" --label-exclude long

step "fuzz targets, ten seconds each over their seeds (built with clang)"
CAROM_JOBS=$jobs ctest --preset debug --label-regex '^fuzz$'

step "unit tests under ASan and UBSan"
cmake --preset asan
cmake --build --preset asan-unit -j"$jobs"
ctest --preset asan-unit -j"$jobs"

step "the sound device's, the sprite rasterizer's and the level tool's threads under TSan"
cmake --preset tsan
cmake --build --preset tsan -j"$jobs"
ctest --preset tsan -j"$jobs"

step "browser build and tests"
scripts/web-test.sh
