#!/usr/bin/env bash
# Builds Quillmere with its tests and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
# The browser tests run against a browser build that is already there (scripts/web.sh
# --build-only makes one; it is not rebuilt here, which takes far longer than these tests).
web_tests=""
if [ -f build-web/game/www/quillmere.wasm ] && command -v chromium >/dev/null &&
  command -v node >/dev/null; then
  web_tests=1
else
  echo "test: browser tests skipped (they need build-web/ from scripts/web.sh --build-only, chromium and node)"
fi
bash scripts/build.sh -DQUILLMERE_TESTS=ON -DQUILLMERE_BENCH=ON -DQUILLMERE_WERROR=ON
ctest --test-dir build --output-on-failure -j"$(nproc)" --timeout 600
if [ -n "$web_tests" ]; then bash scripts/web/test.sh; fi
