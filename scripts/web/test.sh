#!/usr/bin/env bash
# Runs the browser tests (tests/platform/web/*.test.cjs) against the built page in
# build-web/game/www, in Debian's headless chromium driven by puppeteer-core (from npm, which
# downloads no browser; installed once into build-web/node).
set -euo pipefail
cd "$(dirname "$0")/../.."
ROOT=$(pwd)
NODE_DIR=$ROOT/build-web/node
if [ ! -f build-web/game/www/quillmere.wasm ]; then
  echo "web-test: no browser build in build-web/game/www (run scripts/web.sh --build-only)" >&2
  exit 1
fi
command -v chromium >/dev/null || {
  echo "web-test: no chromium on PATH" >&2
  exit 1
}
if [ ! -d "$NODE_DIR/node_modules/puppeteer-core" ]; then
  mkdir -p "$NODE_DIR"
  # puppeteer-core never downloads a browser; chromium comes from Debian.
  (cd "$NODE_DIR" && npm install --no-audit --no-fund --silent --no-save puppeteer-core@26 >/dev/null)
fi
export NODE_PATH=$NODE_DIR/node_modules
exec node --test --test-concurrency=1 tests/platform/web/
