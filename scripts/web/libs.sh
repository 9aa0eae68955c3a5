#!/usr/bin/env bash
# Builds the libraries the game links (SDL2, SDL2_image with PNG, SDL2_ttf with FreeType and
# HarfBuzz, SDL2_mixer with WAV and Ogg Vorbis, pugixml) as static WebAssembly libraries from
# Debian's own source packages, with Debian's emscripten. Everything lands under the folder
# given (build-web/ by default): sources in src/, builds in libs/, the install prefix in
# prefix/, and one stamp per library in stamps/, so a rerun only builds what is missing.
#
#   scripts/web/libs.sh [BUILD_DIR]
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
OUT=$(realpath -m "${1:-$ROOT/build-web}")
SRC=$OUT/src
BLD=$OUT/libs
PREFIX=$OUT/prefix
STAMPS=$OUT/stamps
mkdir -p "$SRC" "$BLD" "$PREFIX/include" "$PREFIX/lib" "$STAMPS"
JOBS=${JOBS:-$(($(nproc) < 8 ? $(nproc) : 8))}
# Emscripten's JavaScript optimiser needs Debian's acorn, which node only finds through this.
export NODE_PATH=/usr/share/nodejs
# Emscripten's ports would download their sources; every library here comes from Debian.
export EM_CACHE=${EM_CACHE:-/usr/share/emscripten/cache}
# Checked once here; skipping it in every later emcc call saves a quarter of each configure
# check (SDL's configure makes hundreds).
emcc --check >/dev/null 2>&1 || {
  echo "web-libs: emscripten does not work:" >&2
  emcc --check >&2
  exit 1
}
export EMCC_SKIP_SANITY_CHECK=1
CFLAGS_WEB="-O2"

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

log() { echo "web-libs: $*" >&2; }

# The source tree of a Debian source package, fetched once (and unpacked with Debian's patches).
# Tries the newest version first; a version whose files the mirror lacks falls back to the
# next one apt knows.
fetch() {
  local pkg=$1
  local dir
  dir=$(find "$SRC" -mindepth 1 -maxdepth 1 -type d -name "$pkg-[0-9]*" | sort | tail -1)
  if [ -n "$dir" ]; then
    echo "$dir"
    return
  fi
  ensure_deb_src
  local tmp
  tmp=$(mktemp -d "$SRC/.fetch-$pkg.XXXX")
  local versions
  versions=$(apt-cache showsrc "$pkg" | awk '/^Version:/ {print $2}' | sort -V -r -u)
  local ok=""
  for v in "" $versions; do
    if (cd "$tmp" && apt-get source -q "${pkg}${v:+=$v}" >"$tmp/fetch.log" 2>&1); then
      ok=1
      break
    fi
    rm -rf "${tmp:?}"/*
  done
  if [ -z "$ok" ]; then
    echo "web-libs: could not fetch the source package $pkg" >&2
    cat "$tmp/fetch.log" >&2 || true
    exit 1
  fi
  dir=$(find "$tmp" -mindepth 1 -maxdepth 1 -type d | head -1)
  mv "$dir" "$SRC/"
  rm -rf "$tmp"
  find "$SRC" -mindepth 1 -maxdepth 1 -type d -name "$pkg-[0-9]*" | sort | tail -1
}

# apt-get source needs deb-src entries; they are derived from the machine's own sources.
DEB_SRC_DONE=""
ensure_deb_src() {
  [ -n "$DEB_SRC_DONE" ] && return
  DEB_SRC_DONE=1
  if apt-cache showsrc zlib >/dev/null 2>&1 && [ -n "$(apt-cache showsrc zlib 2>/dev/null)" ]; then
    return
  fi
  local list=/etc/apt/sources.list.d/quillmere-deb-src.sources
  log "adding source entries from the machine's apt sources ($list)"
  bash "$ROOT/scripts/web/deb_src.sh" | $SUDO tee "$list" >/dev/null
  $SUDO apt-get update -q >/dev/null
}

done_stamp() { [ -f "$STAMPS/$1" ]; }
mark() { date -u +%FT%TZ >"$STAMPS/$1"; }

# A library with a CMake build: configured by emcmake, built and installed into the prefix,
# where the next ones find it (CMAKE_FIND_ROOT_PATH). Release's optimisation stays out of the
# configure checks, whose every test program emcc links (an optimised link is slower).
cmake_lib() {
  local name=$1 src=$2
  shift 2
  rm -rf "${BLD:?}/$name"
  emcmake cmake -S "$src" -B "$BLD/$name" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" \
    -DCMAKE_PREFIX_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF \
    "$@" >"$BLD/$name.configure.log" 2>&1 || {
    tail -30 "$BLD/$name.configure.log" >&2
    exit 1
  }
  emmake cmake --build "$BLD/$name" -j"$JOBS" >"$BLD/$name.build.log" 2>&1 || {
    tail -30 "$BLD/$name.build.log" >&2
    exit 1
  }
  cmake --install "$BLD/$name" >"$BLD/$name.install.log" 2>&1 || {
    tail -30 "$BLD/$name.install.log" >&2
    exit 1
  }
}

# A library whose C files are compiled directly into one archive (their own CMake files do not
# configure under emscripten).
c_lib() {
  local name=$1 src=$2 includes=$3
  shift 3
  local obj=$BLD/$name
  rm -rf "$obj"
  mkdir -p "$obj"
  local pids=() objs=()
  for f in "$@"; do
    local o
    o="$obj/$(basename "${f%.c}").o"
    objs+=("$o")
    # shellcheck disable=SC2086
    emcc $CFLAGS_WEB $includes -c "$src/$f" -o "$o" &
    pids+=($!)
  done
  for p in "${pids[@]}"; do wait "$p"; done
  emar rcs "$PREFIX/lib/lib$name.a" "${objs[@]}"
}

timed() {
  local name=$1
  shift
  if done_stamp "$name"; then return; fi
  local t0=$SECONDS
  log "building $name"
  "$@"
  mark "$name"
  log "$name built in $((SECONDS - t0)) s"
}

build_zlib() {
  local s
  s=$(fetch zlib)
  c_lib z "$s" "-I$s -DHAVE_UNISTD_H -DHAVE_STDARG_H" adler32.c compress.c crc32.c deflate.c \
    gzclose.c gzlib.c gzread.c gzwrite.c infback.c inffast.c inflate.c inftrees.c trees.c \
    uncompr.c zutil.c
  cp "$s/zlib.h" "$s/zconf.h" "$PREFIX/include/"
}

build_png() {
  local s
  s=$(fetch libpng1.6)
  cmake_lib png "$s" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DPNG_BUILD_ZLIB=OFF -DZLIB_INCLUDE_DIR="$PREFIX/include" -DZLIB_LIBRARY="$PREFIX/lib/libz.a" \
    -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DSKIP_INSTALL_PROGRAMS=ON -DSKIP_INSTALL_FILES=ON
}

build_ogg() {
  local s
  s=$(fetch libogg)
  mkdir -p "$PREFIX/include/ogg"
  sed -e 's/@INCLUDE_INTTYPES_H@/1/' -e 's/@INCLUDE_STDINT_H@/1/' -e 's/@INCLUDE_SYS_TYPES_H@/1/' \
    -e 's/@SIZE16@/int16_t/' -e 's/@USIZE16@/uint16_t/' -e 's/@SIZE32@/int32_t/' \
    -e 's/@USIZE32@/uint32_t/' -e 's/@SIZE64@/int64_t/' -e 's/@USIZE64@/uint64_t/' \
    "$s/include/ogg/config_types.h.in" >"$PREFIX/include/ogg/config_types.h"
  cp "$s/include/ogg/ogg.h" "$s/include/ogg/os_types.h" "$PREFIX/include/ogg/"
  c_lib ogg "$s/src" "-I$PREFIX/include" bitwise.c framing.c
}

build_vorbis() {
  local s
  s=$(fetch libvorbis)
  mkdir -p "$PREFIX/include/vorbis"
  cp "$s"/include/vorbis/*.h "$PREFIX/include/vorbis/"
  local inc="-I$PREFIX/include -I$s/lib"
  c_lib vorbis "$s/lib" "$inc" analysis.c bitrate.c block.c codebook.c envelope.c floor0.c \
    floor1.c info.c lookup.c lpc.c lsp.c mapping0.c mdct.c psy.c registry.c res0.c sharedbook.c \
    smallft.c synthesis.c window.c
  c_lib vorbisfile "$s/lib" "$inc" vorbisfile.c
}

build_sdl2() {
  local s
  s=$(fetch libsdl2)
  cmake_lib sdl2 "$s" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON
}

build_freetype() {
  local s
  s=$(fetch freetype)
  # The zlib above, not FreeType's own copy of it (whose symbols would clash with it).
  cmake_lib freetype "$s" -DFT_REQUIRE_ZLIB=ON -DZLIB_INCLUDE_DIR="$PREFIX/include" \
    -DZLIB_LIBRARY="$PREFIX/lib/libz.a" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

build_harfbuzz() {
  local s
  s=$(fetch harfbuzz)
  cmake_lib harfbuzz "$s" -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF \
    -DHB_HAVE_GOBJECT=OFF -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF -DHB_BUILD_TESTS=OFF
}

build_sdl2_image() {
  local s
  s=$(fetch libsdl2-image)
  cmake_lib sdl2_image "$s" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON \
    -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF \
    -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_XCF=OFF \
    -DZLIB_INCLUDE_DIR="$PREFIX/include" -DZLIB_LIBRARY="$PREFIX/lib/libz.a" \
    -DPNG_PNG_INCLUDE_DIR="$PREFIX/include" -DPNG_LIBRARY="$PREFIX/lib/libpng16.a"
}

build_sdl2_ttf() {
  local s
  s=$(fetch libsdl2-ttf)
  cmake_lib sdl2_ttf "$s" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=ON
}

build_sdl2_mixer() {
  local s
  s=$(fetch libsdl2-mixer)
  cmake_lib sdl2_mixer "$s" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_WAVE=ON \
    -DSDL2MIXER_VORBIS=VORBISFILE -DSDL2MIXER_VORBIS_VORBISFILE_SHARED=OFF \
    -Dvorbisfile_LIBRARY="$PREFIX/lib/libvorbisfile.a" -Dvorbisfile_INCLUDE_PATH="$PREFIX/include" \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF
}

build_pugixml() {
  local s
  s=$(fetch pugixml)
  cmake_lib pugixml "$s" -DPUGIXML_BUILD_TESTS=OFF
}

# nlohmann-json is headers only; Debian's copy is taken as it is.
copy_json() {
  rm -rf "$PREFIX/include/nlohmann"
  cp -r /usr/include/nlohmann "$PREFIX/include/"
}

total0=$SECONDS
timed zlib build_zlib
timed png build_png
timed ogg build_ogg
timed vorbis build_vorbis
timed sdl2 build_sdl2
timed freetype build_freetype
timed harfbuzz build_harfbuzz
timed sdl2_image build_sdl2_image
timed sdl2_ttf build_sdl2_ttf
timed sdl2_mixer build_sdl2_mixer
timed pugixml build_pugixml
timed nlohmann_json copy_json
log "libraries ready in $PREFIX ($((SECONDS - total0)) s)"
