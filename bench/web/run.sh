#!/usr/bin/env bash
# Runs the browser benchmark (bench/web/web_bench.cjs) with the browser tests' puppeteer-core.
set -euo pipefail
cd "$(dirname "$0")/../.."
if [ ! -d build-web/node/node_modules/puppeteer-core ]; then
  echo "web-bench: no puppeteer-core in build-web/node (run scripts/web/test.sh once)" >&2
  exit 1
fi
export NODE_PATH=$PWD/build-web/node/node_modules
exec node bench/web/web_bench.cjs "$@"
