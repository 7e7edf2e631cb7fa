#!/usr/bin/env bash
# Builds the game's C/C++ libraries for wasm from Debian's own SOURCE packages: SDL2,
# SDL2_image (stb backend: PNG/JPEG), freetype, SDL2_ttf, SDL2_mixer (stb_vorbis, WAV, dr_mp3),
# TinyXML and libmd. Emscripten's own ports would download, which this machine cannot.
# The system's apt configuration is left alone: a private apt directory holds a deb-src line for
# the machine's configured Debian mirror. Everything lands in $PREFIX; a stamp per library makes a
# second run a no-op.
# Usage: web/build-libs.sh WORKDIR   (PREFIX = WORKDIR/prefix, sources in WORKDIR/src)
set -euo pipefail

work=$(realpath -m "${1:?usage: build-libs.sh WORKDIR}")
prefix="$work/prefix"
src="$work/src"
jobs="${FLAK_JOBS:-$(nproc)}"
export NODE_PATH=/usr/share/nodejs # NodeSource's node does not search Debian's modules (acorn)
mkdir -p "$src/apt/lists/partial" "$prefix/lib" "$prefix/include" "$work/stamps"
cd "$src"

all_done=1
for lib in sdl2 freetype sdl2-image sdl2-ttf sdl2-mixer tinyxml libmd; do
  [ -e "$work/stamps/$lib" ] || all_done=0
done
[ "$all_done" = 1 ] && exit 0

# The first deb line of the machine's own sources names the mirror it is allowed to reach.
mirror=$(grep -hE '^URIs:' /etc/apt/sources.list.d/*.sources 2>/dev/null | head -n1 | awk '{print $2}' || true)
[ -n "$mirror" ] || mirror=$(grep -hE '^deb ' /etc/apt/sources.list 2>/dev/null | head -n1 | awk '{print $2}' || true)
[ -n "$mirror" ] || { echo "build-libs: no Debian mirror configured in /etc/apt" >&2; exit 1; }
suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
echo "deb-src $mirror $suite main" >apt/src.list
apt_opts=(-o Dir::Etc::SourceList="$src/apt/src.list" -o Dir::Etc::SourceParts=/nonexistent
  -o Dir::State::Lists="$src/apt/lists" -o Dir::Cache="$src/apt/cache" -o APT::Sandbox::User=root)
mkdir -p "$src/apt/cache/archives/partial"

fetch() { # fetch PACKAGE: unpacks the source package once, prints its directory
  local pkg=$1
  if ! ls -d "$src/$pkg".src >/dev/null 2>&1; then
    [ -e "$src/apt/updated" ] || { apt-get "${apt_opts[@]}" update -qq && touch "$src/apt/updated"; }
    mkdir -p "$src/dl-$pkg"
    (cd "$src/dl-$pkg" && apt-get "${apt_opts[@]}" source --download-only "$pkg" >/dev/null 2>&1) ||
      { echo "build-libs: apt-get source $pkg failed" >&2; exit 1; }
    (cd "$src/dl-$pkg" && dpkg-source -x --no-check ./*.dsc "$src/$pkg.src" >/dev/null)
  fi
  echo "$src/$pkg.src"
}

cmake_opts=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix"
  -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF)
cmake_lib() { # cmake_lib STAMP PACKAGE [cmake options...]
  local stamp=$1 pkg=$2
  shift 2
  [ -e "$work/stamps/$stamp" ] && return 0
  local dir
  dir=$(fetch "$pkg")
  echo "build-libs: $stamp"
  emcmake cmake -S "$dir" -B "$dir/build-em" "${cmake_opts[@]}" "$@" >"$work/$stamp.cmake.log" 2>&1 ||
    { echo "build-libs: configuring $stamp failed, see $work/$stamp.cmake.log" >&2; exit 1; }
  cmake --build "$dir/build-em" -j"$jobs" >"$work/$stamp.build.log" 2>&1 ||
    { echo "build-libs: building $stamp failed, see $work/$stamp.build.log" >&2; exit 1; }
  cmake --install "$dir/build-em" >/dev/null
  touch "$work/stamps/$stamp"
}

cmake_lib sdl2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
cmake_lib freetype freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_lib sdl2-image libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_DEPS_SHARED=OFF
cmake_lib sdl2-ttf libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
cmake_lib sdl2-mixer libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_OPUS=OFF \
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3_MPG123=OFF \
  -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON -DSDL2MIXER_DEPS_SHARED=OFF

# TinyXML has no build system of its own worth driving; Debian builds it with the STL interface,
# which the game's headers expect too.
if [ ! -e "$work/stamps/tinyxml" ]; then
  dir=$(fetch tinyxml)
  echo "build-libs: tinyxml"
  mkdir -p "$dir/build-em"
  for f in tinyxml tinyxmlparser tinyxmlerror tinystr; do
    em++ -O2 -DTIXML_USE_STL -c "$dir/$f.cpp" -o "$dir/build-em/$f.o"
  done
  emar rcs "$prefix/lib/libtinyxml.a" "$dir"/build-em/*.o
  { echo '#ifndef TIXML_USE_STL'; echo '#define TIXML_USE_STL'; echo '#endif'; cat "$dir/tinyxml.h"; } \
    >"$prefix/include/tinyxml.h"
  cp "$dir/tinystr.h" "$prefix/include/"
  touch "$work/stamps/tinyxml"
fi

# Only libmd's MD5 is used (configuration file names). Its configure script does not know the
# emscripten host, and md5.c needs nothing from it, so it is compiled on its own.
if [ ! -e "$work/stamps/libmd" ]; then
  dir=$(fetch libmd)
  echo "build-libs: libmd"
  mkdir -p "$dir/build-em"
  : >"$dir/build-em/config.h"
  emcc -O2 -I"$dir/build-em" -I"$dir/include" -c "$dir/src/md5.c" -o "$dir/build-em/md5.o"
  emar rcs "$prefix/lib/libmd.a" "$dir/build-em/md5.o"
  cp "$dir/include/md5.h" "$prefix/include/"
  touch "$work/stamps/libmd"
fi
