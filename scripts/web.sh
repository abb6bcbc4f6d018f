#!/usr/bin/env bash
# The web build: the game compiled with Debian's emscripten into build-web/ (our page, its JS, the
# wasm and the preloaded data), and a local server for it.
#
# Usage: scripts/web.sh [build]      installs what is missing, builds the libraries once, builds the game
#        scripts/web.sh serve [PORT] the same, then serves build-web/ on http://127.0.0.1:PORT/ (8080)
#
# The libraries (SDL2, SDL2_ttf with FreeType, SDL2_mixer, SDL2_image with libpng and zlib, Box2D)
# are built from Debian's source packages into a cache folder outside the tree,
# $TILETRAIL_WEB_CACHE (~/.cache/tiletrail-web); a second build only rebuilds the game. The
# sources come through a deb-src list of the script's own, with apt state and cache dirs of its
# own, so the system's apt set-up is left as it is.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
cache=${TILETRAIL_WEB_CACHE:-$HOME/.cache/tiletrail-web}
out=$root/build-web
jobs=$(nproc)

serve() {
  exec python3 "$root/scripts/web_server.py" "$out" "${1:-8080}"
}

# Emscripten's tools run under Node; a Node that is not Debian's finds Debian's modules here.
export NODE_PATH=/usr/share/nodejs

# The desktop build's own packages come with scripts/setup.sh (build_game); the fonts are
# preloaded with the page (text) and drawn into the emoji sheet.
install_tools() {
  scripts/install_missing.sh emscripten dpkg-dev cmake ninja-build fonts-noto-core fonts-noto-color-emoji
}

# One Debian source package, unpacked once into $cache/src/NAME.
fetch_source() {
  local package=$1 apt=$cache/apt
  [ -d "$cache/src/$package" ] && return
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$cache/src"
  if [ ! -f "$apt/sources.list" ]; then
    echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main" \
      >"$apt/sources.list"
  fi
  local opts=(-o "Dir::Etc::sourcelist=$apt/sources.list" -o "Dir::Etc::sourceparts=-"
              -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o "Dir::State::status=/dev/null"
              -o "APT::Sandbox::User=root")
  if [ ! -f "$apt/updated" ]; then
    apt-get "${opts[@]}" update -qq
    touch "$apt/updated"
  fi
  local work
  work=$(mktemp -d "$cache/src/.fetch.XXXXXX")
  (cd "$work" && apt-get "${opts[@]}" source -qq "$package" >/dev/null)
  local dir
  dir=$(find "$work" -mindepth 1 -maxdepth 1 -type d | head -1)
  mv "$dir" "$cache/src/$package"
  rm -rf "$work"
}

prefix=$cache/prefix
# Every object of a threaded wasm program must be built with -pthread (the remote values are
# read on a worker thread).
web_flags="-pthread -O2"

# Builds one CMake project of $cache/src into $prefix, once: a stamp marks it done.
build_library() {
  local name=$1 package=$2
  shift 2
  local stamp=$prefix/.built-$name
  [ -f "$stamp" ] && return
  fetch_source "$package"
  echo "web.sh: building $name"
  local build=$cache/build/$name
  rm -rf "$build"
  mkdir -p "$cache/build"
  emcmake cmake -S "$cache/src/$package" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_C_FLAGS="$web_flags" -DCMAKE_CXX_FLAGS="$web_flags" -DBUILD_SHARED_LIBS=OFF "$@" >"$build.log" 2>&1 ||
    { tail -30 "$build.log"; echo "web.sh: configuring $name failed (log: $build.log)" >&2; exit 1; }
  cmake --build "$build" -j "$jobs" >>"$build.log" 2>&1 && cmake --install "$build" >>"$build.log" 2>&1 ||
    { tail -30 "$build.log"; echo "web.sh: building $name failed (log: $build.log)" >&2; exit 1; }
  touch "$stamp"
}

# zlib is a handful of C files; its CMake file wants Windows sources that Debian leaves out.
build_zlib() {
  local stamp=$prefix/.built-zlib
  [ -f "$stamp" ] && return
  fetch_source zlib
  echo "web.sh: building zlib"
  local build=$cache/build/zlib src=$cache/src/zlib
  rm -rf "$build" && mkdir -p "$build" "$prefix/lib" "$prefix/include"
  local sources=(adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees
                 trees uncompr zutil)
  for f in "${sources[@]}"; do echo "$src/$f.c"; done |
    xargs -P "$jobs" -I{} sh -c 'emcc $0 -DHAVE_UNISTD_H -c {} -o "$1/$(basename {} .c).o"' "$web_flags" "$build"
  emar rcs "$prefix/lib/libz.a" "$build"/*.o
  cp "$src/zlib.h" "$src/zconf.h" "$prefix/include/"
  touch "$stamp"
}

# Waits for the background builds given; fails when one did.
wait_all() {
  local failed=0
  for pid in "$@"; do wait "$pid" || failed=1; done
  return $failed
}

# SDL2's configure step alone takes minutes (each check links a program), so the libraries that
# do not need each other are built side by side.
build_libraries() {
  mkdir -p "$prefix"
  # The sources first, one after the other (one private apt state).
  for package in zlib libpng1.6 freetype libsdl2 libsdl2-ttf libsdl2-image libsdl2-mixer box2d; do
    fetch_source "$package"
  done
  local pids=()
  build_library sdl2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=ON &
  pids+=($!)
  build_library box2d box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF &
  pids+=($!)
  # Our zlib under libpng and FreeType (not the copy FreeType carries: the program would hold
  # zlib twice).
  build_zlib
  build_library libpng libpng1.6 -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" &
  pids+=($!)
  build_library freetype freetype -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" &
  pids+=($!)
  wait_all "${pids[@]}"

  pids=()
  build_library sdl2_ttf libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF &
  pids+=($!)
  build_library sdl2_image libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=OFF \
    -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF \
    -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" &
  pids+=($!)
  build_library sdl2_mixer libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF &
  pids+=($!)
  wait_all "${pids[@]}"
}

build_game() {
  # The tile pictures are drawn from the emoji font by the desktop build's atlas tool.
  [ -x build/emoji_atlas ] || scripts/setup.sh build >/dev/null
  cmake --build build -j "$jobs" --target emoji_atlas >/dev/null
  mkdir -p "$out"
  emcmake cmake -S . -B "$out/.obj" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DTILETRAIL_WEB_PREFIX="$prefix" -DTILETRAIL_WEB_OUT="$out" -DTILETRAIL_EMOJI_ATLAS_TOOL="$root/build/emoji_atlas" \
    >"$out/.obj.log" 2>&1 || { tail -30 "$out/.obj.log"; echo "web.sh: configuring the game failed" >&2; exit 1; }
  cmake --build "$out/.obj" -j "$jobs" >"$out/.obj.log" 2>&1 ||
    { grep -E "error|FAILED" "$out/.obj.log" | head -40; echo "web.sh: building the game failed (log: $out/.obj.log)" >&2; exit 1; }
  echo "web.sh: the page is in $out (scripts/web.sh serve)"
}

case "${1:-build}" in
  build | serve)
    install_tools
    build_libraries
    build_game
    [ "${1:-build}" = build ] || serve "${2:-8080}"
    ;;
  *) echo "usage: scripts/web.sh [build | serve [PORT]]" >&2; exit 2 ;;
esac
