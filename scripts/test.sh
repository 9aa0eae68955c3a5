#!/usr/bin/env bash
# Builds Quillmere with its tests and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh -DQUILLMERE_TESTS=ON -DQUILLMERE_BENCH=ON -DQUILLMERE_WERROR=ON
ctest --test-dir build --output-on-failure -j"$(nproc)" --timeout 600
