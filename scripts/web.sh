#!/usr/bin/env bash
# Builds the browser version of Quillmere into build-web/ and serves it on
# http://127.0.0.1:8080/ (a local static server); --build-only stops after the build.
#
# Installs what it needs (Debian's emscripten, chromium for the browser tests), builds the
# libraries from Debian's source packages once (scripts/web/libs.sh, cached in build-web/),
# builds the native content tools and assets (build/assets), then the game with emcmake.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)

BUILD_ONLY=""
PORT=${PORT:-8080}
for arg in "$@"; do
  case "$arg" in
    --build-only) BUILD_ONLY=1 ;;
    -h | --help)
      echo "usage: scripts/web.sh [--build-only]"
      exit 0
      ;;
    *)
      echo "web: unknown option $arg" >&2
      exit 2
      ;;
  esac
done

JOBS=${JOBS:-$(($(nproc) < 8 ? $(nproc) : 8))}
export JOBS
export NODE_PATH=/usr/share/nodejs

# The native build's packages (its tools make the assets), and the browser build's.
bash scripts/setup.sh emscripten chromium dpkg-dev python3

t0=$SECONDS
bash scripts/web/libs.sh "$ROOT/build-web"
t_libs=$((SECONDS - t0))

# The assets are made by the native tools; a native build that exists is reused as it is.
t0=$SECONDS
if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLMERE_TESTS=OFF \
    -DQUILLMERE_BENCH=OFF >/dev/null
fi
cmake --build build --target assets svgrender wav2ogg -j"$JOBS" >/dev/null
t_assets=$((SECONDS - t0))

t0=$SECONDS
if [ ! -f build-web/game/CMakeCache.txt ]; then
  emcmake cmake -S . -B build-web/game -DQUILLMERE_WEB=ON -DCMAKE_BUILD_TYPE=Release \
    -DQUILLMERE_WEB_PREFIX="$ROOT/build-web/prefix" -DQUILLMERE_WEB_ASSETS="$ROOT/build/assets" \
    >build-web/game-configure.log 2>&1 || {
    tail -30 build-web/game-configure.log >&2
    exit 1
  }
fi
cmake --build build-web/game -j"$JOBS" >build-web/game-build.log 2>&1 || {
  grep -E "error|Error" build-web/game-build.log | head -30 >&2
  exit 1
}
t_game=$((SECONDS - t0))

WWW=build-web/game/www
echo "web: built $WWW (libraries ${t_libs} s, assets ${t_assets} s, game ${t_game} s):"
for f in quillmere.wasm quillmere.js quillmere.data; do
  printf '  %-16s %8d bytes\n' "$f" "$(stat -c %s "$WWW/$f")"
done

if [ -n "$BUILD_ONLY" ]; then exit 0; fi
echo "web: serving $WWW on http://127.0.0.1:$PORT/ (Ctrl-C stops)"
exec python3 scripts/web/serve.py "$WWW" "$PORT"
