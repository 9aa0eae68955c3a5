#!/usr/bin/env bash
# Builds the game and its tests with AddressSanitizer and UndefinedBehaviorSanitizer into
# ./build-asan and runs every test there; any report fails its test. Arguments go to ctest
# (e.g. -R LooseDialog). JOBS sets the parallel jobs (8 by default).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs="${JOBS:-8}"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DQUILLMERE_SANITIZE=ON -DQUILLMERE_TESTS=ON \
  -DQUILLMERE_BENCH=OFF >/dev/null
# The content tools run during the build; what their libraries leave to the system at exit is
# not the game's to free.
ASAN_OPTIONS=detect_leaks=0 cmake --build build-asan -j"$jobs"
# The window tests open SDL's offscreen window, whose GL driver (Mesa's llvmpipe) leaves
# allocations behind when SDL unloads it, reported from code no longer mapped: they keep every
# address check but run without the leak check.
window='^(WindowTextTest|SdlRenderDeviceGpuTest)\.'
ctest --test-dir build-asan --output-on-failure -j"$jobs" --timeout 1800 -E "$window" "$@"
if [ $# -eq 0 ]; then
  ASAN_OPTIONS=detect_leaks=0 ctest --test-dir build-asan --output-on-failure -j"$jobs" \
    --timeout 1800 -R "$window"
fi
