#!/usr/bin/env bash
# Builds the libraries the browser build links, from Debian's source packages of the versions the
# desktop build uses, with Debian's emscripten, into build/web/deps/install. Each library is built
# once per clone: a stamp beside the install records what was built and with which options.
#
#   scripts/web-deps.sh          builds what is missing
#   scripts/web-deps.sh --clean  starts over
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
deps=$root/build/web/deps
[[ ${1:-} == --clean ]] && rm -rf "$deps"
mkdir -p "$deps/src" "$deps/build" "$deps/install"
# shellcheck source=scripts/web-env.sh
source scripts/web-env.sh

jobs=$(($(nproc) < 8 ? $(nproc) : 8))
jobs=$((jobs > 1 ? jobs / 2 : 1))  # two libraries build at a time
prefix=$deps/install
# Only our own install folder and emscripten's sysroot are searched: nothing of the host leaks in.
common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF "-DCMAKE_INSTALL_PREFIX=$prefix"
  "-DCMAKE_FIND_ROOT_PATH=$prefix" "-DCMAKE_PREFIX_PATH=$prefix" -DCMAKE_INSTALL_LIBDIR=lib
  -DCMAKE_POLICY_DEFAULT_CMP0077=NEW)

# The unpacked source folder of a Debian source package, fetched and unpacked (with Debian's
# patches) when it is not there yet.
source_of() {
  local package=$1 version=$2 folder
  folder=$(find "$deps/src" -maxdepth 1 -type d -name "${package}-${version}*" | head -n1)
  if [[ -z $folder ]]; then
    (cd "$deps/src" && apt-get source -qq --download-only "$package" >/dev/null 2>&1 \
      && dpkg-source --no-check -x "$(ls -t "${package}"_*.dsc | head -n1)" >/dev/null)
    folder=$(find "$deps/src" -maxdepth 1 -type d -name "${package}-${version}*" | head -n1)
  fi
  [[ -n $folder ]] || { echo "carom: no source of $package $version (is a deb-src entry set up?)" >&2; exit 1; }
  echo "$folder"
}

# Configures, builds and installs one library unless its stamp says it is there with these options.
build() {
  local name=$1 folder=$2
  shift 2
  local stamp=$prefix/.stamp-$name want
  want="$(basename "$folder") $* $(emcc -dumpversion)"
  [[ -f $stamp && $(cat "$stamp") == "$want" ]] && return 0
  echo "carom: building $name for the browser"
  rm -rf "$deps/build/$name"
  emcmake cmake -S "$folder" -B "$deps/build/$name" "${common[@]}" "$@" >"$deps/build/$name.log" 2>&1 \
    && cmake --build "$deps/build/$name" -j"$jobs" >>"$deps/build/$name.log" 2>&1 \
    && cmake --install "$deps/build/$name" >>"$deps/build/$name.log" 2>&1 \
    || { tail -n 30 "$deps/build/$name.log" >&2; echo "carom: $name failed; see $deps/build/$name.log" >&2; exit 1; }
  echo "$want" >"$stamp"
}

# Configuring SDL runs some 300 checks through emcc, which takes minutes; the libraries that do
# not need SDL are built meanwhile, and the two that do are built side by side after it.
# Threads would need cross-origin isolation, which a plain web host does not give.
sdl_src=$(source_of libsdl2 2.26) freetype_src=$(source_of freetype 2.12) box2d_src=$(source_of box2d 2.4)
ttf_src=$(source_of libsdl2-ttf 2.20) image_src=$(source_of libsdl2-image 2.6)
build sdl2 "$sdl_src" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_THREADS=OFF -DSDL_TEST=OFF \
  -DSDL2_DISABLE_SDL2MAIN=ON &
sdl=$!
# FreeType with the modules of web/freetype/carom_ftmodule.h only (the game's TrueType font).
(build freetype "$freetype_src" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
  "-DCMAKE_C_FLAGS=-I$root/web/freetype -DFT_CONFIG_MODULES_H=\\\"carom_ftmodule.h\\\"" \
  "-DCAROM_FT_MODULES=$(cksum <web/freetype/carom_ftmodule.h | cut -d' ' -f1)" \
  && build box2d "$box2d_src" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF) &
others=$!
wait $sdl && wait $others
build sdl2_ttf "$ttf_src" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
  -DSDL2TTF_INSTALL=ON &
ttf=$!
# Our sprites are SVGs; screenshots are saved as PNG, which SDL_image writes without libpng.
build sdl2_image "$image_src" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_BACKEND_STB=ON \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF \
  -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF \
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF &
image=$!
wait $ttf && wait $image

# Header-only libraries come from their Debian packages, seen through folders of their own so the
# host's /usr/include never enters a browser compile.
mkdir -p "$prefix/include"
ln -sfn /usr/include/nlohmann "$prefix/include/nlohmann"
ln -sfn /usr/include/CLI "$prefix/include/CLI"
