#!/bin/bash
# Builds the libraries the game links, for the browser, from Debian's source
# packages (pinned in debian-sources.txt beside this file) into a prefix in
# the cache, once: a later run with the same sources and emscripten finds the
# prefix and does nothing.
#
#   build-libraries.sh CACHE_DIR JOBS     prints the prefix on its last line
#
# Needs emscripten, dpkg-dev and a deb-src entry (scripts/web sets them up).
set -Eeuo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cache=$1
jobs=${2:-8}
sources=$here/debian-sources.txt

key=$( (grep -v '^#' "$sources"; cat "$0"; emcc --version | sed -n 1p) | sha256sum | cut -c1-16)
prefix=$cache/libs-$key
mkdir -p "$cache"
# One build at a time per cache; a second one waits and then finds it done.
exec 9>"$cache/lock"
flock 9
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

work=$cache/work-$key
rm -rf "$cache"/work-* "$prefix"  # what a stopped build left
mkdir -p "$work/src" "$prefix"
log=$work/build.log
trap 'echo "web: the library build failed; the end of $log:" >&2; tail -n 30 "$log" >&2' ERR
echo "web: building the libraries into $prefix (log: $log)" >&2

# Node from Debian's emscripten needs its modules; CMake's test programs run
# under node so that type sizes come out right.
export NODE_PATH=/usr/share/nodejs
emulator="/usr/bin/node;--no-experimental-fetch"
cmake_lib() {  # SOURCE_PACKAGE [cmake options]
  local src=${tree[$1]} out=$work/build-$1
  shift
  emcmake cmake -S "$src" -B "$out" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_CROSSCOMPILING_EMULATOR="$emulator" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF "$@" >>"$log" 2>&1
  cmake --build "$out" -j"$jobs" >>"$log" 2>&1
  cmake --install "$out" >>"$log" 2>&1
}

fetch() {  # SOURCE_PACKAGE VERSION -> prints the unpacked tree
  local dir=$work/src/$1
  mkdir -p "$dir"
  (cd "$dir" && apt-get source --download-only -qq "$1=$2" >>"$log" 2>&1 &&
     dpkg-source -x ./*.dsc tree >>"$log" 2>&1)
  echo "$dir/tree"
}

declare -A tree
while read -r name version; do
  case $name in ''|'#'*) continue ;; esac
  echo "web: fetching $name $version" >&2
  tree[$name]=$(fetch "$name" "$version")
done <"$sources"

zlib_opts=(-DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a")
step() { echo "web: building $1" >&2; }

step zlib  # its CMake build wants a file the Debian tree lacks
(cd "${tree[zlib]}" && emconfigure ./configure --static --prefix="$prefix" >>"$log" 2>&1 &&
   emmake make -j"$jobs" libz.a >>"$log" 2>&1 && emmake make install >>"$log" 2>&1)

step libpng
cmake_lib libpng1.6 -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DPNG_HARDWARE_OPTIMIZATIONS=OFF "${zlib_opts[@]}"

step libjpeg-turbo
cmake_lib libjpeg-turbo -DENABLE_SHARED=OFF -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF

step libdeflate  # the PNG saves' compressor; this version builds with make only
(cd "${tree[libdeflate]}" && emmake make -j"$jobs" CC=emcc AR=emar libdeflate.a >>"$log" 2>&1 &&
   install -m 644 libdeflate.a "$prefix/lib/" && install -m 644 libdeflate.h "$prefix/include/")

step freetype  # against our zlib, not its own copy
cmake_lib freetype -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON "${zlib_opts[@]}"

step pugixml
cmake_lib pugixml -DPUGIXML_BUILD_TESTS=OFF

step SDL2
cmake_lib libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF

sdl_opts=(-DSDL2_DIR="$prefix/lib/cmake/SDL2")
step SDL2_mixer  # MP3 through the bundled dr_mp3; nothing else is played
cmake_lib libsdl2-mixer "${sdl_opts[@]}" -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF \
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
  -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON \
  -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_WAVE=ON

step SDL2_ttf
cmake_lib libsdl2-ttf "${sdl_opts[@]}" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF \
  -DSDL2TTF_HARFBUZZ=OFF -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" \
  -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2"

touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
