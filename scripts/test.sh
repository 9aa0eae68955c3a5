#!/usr/bin/env bash
# Builds Quillmere with its tests and runs every test through CTest, then the browser tests.
#
#   scripts/test.sh          the browser tests run against a browser build that is already
#                            there (scripts/web.sh --build-only makes one); without one, or
#                            without chromium and node, one line says they are skipped
#   scripts/test.sh --web    builds the browser version too (installing its tools; the
#                            libraries are built once, cached in build-web/) and fails if
#                            the browser tests cannot run: what CI does
set -euo pipefail
cd "$(dirname "$0")/.."
WEB=""
for arg in "$@"; do
  case "$arg" in
    --web) WEB=1 ;;
    *)
      echo "usage: scripts/test.sh [--web]" >&2
      exit 2
      ;;
  esac
done

libs_pid=""
if [ -n "$WEB" ]; then
  # Everything installed first, so that the two builds below never wait on apt's lock.
  # A node from elsewhere (NodeSource's carries its own npm) is used as it is: Debian's npm
  # package would conflict with it.
  node_packages=()
  command -v node >/dev/null || node_packages+=(nodejs)
  command -v npm >/dev/null || node_packages+=(npm)
  bash scripts/setup.sh emscripten chromium dpkg-dev python3 "${node_packages[@]}"
  # The libraries' configure steps are mostly serial: they build beside the native game.
  mkdir -p build-web
  bash scripts/web/libs.sh build-web >build-web/libs.log 2>&1 &
  libs_pid=$!
fi

bash scripts/build.sh -DQUILLMERE_TESTS=ON -DQUILLMERE_BENCH=ON -DQUILLMERE_WERROR=ON

if [ -n "$WEB" ]; then
  wait "$libs_pid" || {
    tail -40 build-web/libs.log >&2
    echo "test: the browser libraries did not build (build-web/libs.log)" >&2
    exit 1
  }
  bash scripts/web.sh --build-only
fi

web_tests=""
if [ -f build-web/game/www/quillmere.wasm ] && command -v chromium >/dev/null &&
  command -v node >/dev/null; then
  web_tests=1
elif [ -z "$WEB" ]; then
  echo "test: browser tests skipped (they need build-web/ from scripts/web.sh --build-only, chromium and node)"
fi

ctest --test-dir build --output-on-failure -j"$(nproc)" --timeout 600
if [ -n "$web_tests" ]; then bash scripts/web/test.sh; fi
