#!/usr/bin/env bash
# Builds every C/C++ library the web build links from Debian's source packages, with emscripten, into a
# cache outside the clone, and writes deps.cmake there with an IMPORTED target for each.
# A library is rebuilt only when its Debian version changes. The last line on stdout is deps.cmake's path;
# progress goes to stderr and each build's output to a log in the cache.
set -Eeuo pipefail
cd "$(dirname "$0")/.."

cache=${GRIDEATER_WEB_CACHE:-$HOME/.cache/grideater/web}
jobs=$(nproc)
apt_state="$cache/apt"
logs="$cache/logs"
# Emscripten's optimizer loads acorn from Debian's node module folder.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

say() { echo "web-deps: $*" >&2; }

install_packages() {
  local packages=(
    emscripten node-acorn nodejs tcl dpkg-dev xz-utils build-essential cmake ninja-build
    nlohmann-json3-dev googletest
  )
  local missing=() pkg
  for pkg in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return
  say "installing ${missing[*]}"
  local sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

# shellcheck source=scripts/lib/private-apt.sh
source scripts/lib/private-apt.sh

# Debian version of the source package apt-get source would fetch, e.g. 3.40.1-2+deb12u2.
source_version() {
  private_apt source --print-uris "$1" 2>/dev/null | grep -o "/$1_[^/']*\.dsc'" | head -n 1 |
    sed -e "s|^/$1_||" -e "s|\.dsc'$||" -e 's/%2b/+/gI' -e 's/%7e/~/gI' -e 's/%3a/:/gI'
}

current_package=""
current_log=""
on_error() {
  if [ -n "$current_package" ]; then
    say "building $current_package FAILED; the end of $current_log:"
    tail -n 30 "$current_log" >&2 || true
    current_package=""
  fi
}
trap on_error ERR

# Fetches and unpacks a source package into a fresh folder; prints the unpacked tree's path.
fetch_source() {
  local package=$1 version=$2 work="$cache/src/$1"
  rm -rf "$work"
  mkdir -p "$work"
  (cd "$work" && private_apt source -qq "$package=$version") >>"$current_log" 2>&1
  find "$work" -mindepth 1 -maxdepth 1 -type d -print -quit
}

# Builds package into $cache/<package>-<version> unless that prefix was completed by the same recipe;
# older versions are removed. The builder function gets the unpacked source tree and the prefix.
build_package() {
  local package=$1
  local version=${versions[$package]} prefix=${prefixes[$package]}
  local builder="build_$(echo "${package#lib}" | tr - _)"
  local recipe
  recipe=$(declare -f "$builder" cmake_build | sha256sum | cut -d' ' -f1)
  if [ "$(cat "$prefix/.complete" 2>/dev/null)" = "$recipe" ]; then
    return
  fi
  current_package="$package $version"
  current_log="$logs/$package-$version.log"
  : >"$current_log"
  say "building $package $version (log: $current_log)"
  local started=$SECONDS
  find "$cache" -mindepth 1 -maxdepth 1 -name "$package-*" ! -name "$package-$version" -exec rm -rf {} +
  rm -rf "$prefix"
  mkdir -p "$prefix/include" "$prefix/lib"
  local tree=""
  if [ "$package" != googletest ]; then
    tree=$(fetch_source "$package" "$version")
  fi
  "$builder" "$tree" "$prefix" >>"$current_log" 2>&1
  rm -rf "$cache/src/$package"
  echo "$recipe" >"$prefix/.complete"
  say "built $package in $((SECONDS - started)) s"
  current_package=""
}

# Builds the packages one after another, in the background; its process id is left in $!.
build_in_background() {
  (
    for package in "$@"; do
      build_package "$package"
    done
  ) &
}

# emcmake configure + build + install of a CMake project, release, static, position independent not needed.
cmake_build() {
  local src=$1 build=$2 prefix=$3
  shift 3
  emcmake cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$cache" -DBUILD_SHARED_LIBS=OFF "$@"
  cmake --build "$build" -j "$jobs"
  cmake --install "$build"
}

build_sqlite3() {
  local src=$1 prefix=$2
  # Debian's source has no amalgamation: its own configure and tclsh make sqlite3.c natively.
  (cd "$src" && mkdir -p native && cd native && ../configure --disable-tcl --disable-readline >/dev/null &&
    make -j "$jobs" sqlite3.c sqlite3.h)
  emcc -O2 -c "$src/native/sqlite3.c" -o "$src/native/sqlite3.o" \
    -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_WAL -DSQLITE_OMIT_SHARED_CACHE \
    -DSQLITE_OMIT_DEPRECATED -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_MAX_EXPR_DEPTH=0 \
    -DSQLITE_LIKE_DOESNT_MATCH_BLOBS -DSQLITE_USE_ALLOCA
  emar rcs "$prefix/lib/libsqlite3.a" "$src/native/sqlite3.o"
  cp "$src/native/sqlite3.h" "$prefix/include/"
}

build_bullet() {
  local src=$1 prefix=$2
  emcmake cmake -S "$src" -B "$src/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_SHARED_LIBS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF \
    -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF \
    -DBUILD_CLSOCKET=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF -DINSTALL_LIBS=OFF
  # Only the three libraries the game links.
  cmake --build "$src/build" -j "$jobs" --target BulletDynamics BulletCollision LinearMath
  find "$src/build" -name 'libBulletDynamics.a' -o -name 'libBulletCollision.a' -o -name 'libLinearMath.a' |
    xargs -I{} cp {} "$prefix/lib/"
  mkdir -p "$prefix/include/bullet"
  (cd "$src/src" && find LinearMath BulletCollision BulletDynamics btBulletCollisionCommon.h \
    btBulletDynamicsCommon.h -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)
}

build_mbedtls() {
  local src=$1 prefix=$2
  emcmake cmake -S "$src" -B "$src/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DENABLE_PROGRAMS=OFF -DENABLE_TESTING=OFF -DUSE_SHARED_MBEDTLS_LIBRARY=OFF -DUSE_STATIC_MBEDTLS_LIBRARY=ON
  # The storage cipher needs only the crypto library (AES and Base64).
  cmake --build "$src/build" -j "$jobs" --target mbedcrypto
  cp "$(find "$src/build" -name libmbedcrypto.a | head -n 1)" "$prefix/lib/"
  cp -r "$src/include/mbedtls" "$src/include/psa" "$prefix/include/"
}

build_sdl2() {
  local src=$1 prefix=$2
  # Its configure runs some 300 checks; compiling them without linking halves its time, and for this
  # SDL2 gives the very SDL_config.h that linking each check does.
  cmake_build "$src" "$src/build" "$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DCMAKE_TRY_COMPILE_TARGET_TYPE=STATIC_LIBRARY
}

build_freetype() {
  local src=$1 prefix=$2
  cmake_build "$src" "$src/build" "$prefix" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

build_sdl2_ttf() {
  local src=$1 prefix=$2
  cmake_build "$src" "$src/build" "$prefix" -DSDL2_DIR="${prefixes[libsdl2]}/lib/cmake/SDL2" \
    -DFreetype_DIR="${prefixes[freetype]}/lib/cmake/freetype" \
    -DCMAKE_PREFIX_PATH="${prefixes[libsdl2]};${prefixes[freetype]}" \
    -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
}

build_sdl2_image() {
  local src=$1 prefix=$2
  local formats=() format
  for format in AVIF BMP GIF JPG JXL LBM PCX PNM QOI SVG TGA TIF WEBP XCF XPM XV; do
    formats+=("-DSDL2IMAGE_$format=OFF")
  done
  # PNG only, decoded by the bundled stb backend and saved by the bundled miniz.
  cmake_build "$src" "$src/build" "$prefix" -DSDL2_DIR="${prefixes[libsdl2]}/lib/cmake/SDL2" \
    -DCMAKE_PREFIX_PATH="${prefixes[libsdl2]}" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON \
    "${formats[@]}"
}

build_sdl2_mixer() {
  local src=$1 prefix=$2
  local codecs=() codec
  for codec in CMD FLAC MOD MIDI MP3 OPUS VORBIS_STB VORBIS_TREMOR VORBIS_VORBISFILE GME WAVPACK; do
    codecs+=("-DSDL2MIXER_$codec=OFF")
  done
  cmake_build "$src" "$src/build" "$prefix" -DSDL2_DIR="${prefixes[libsdl2]}/lib/cmake/SDL2" \
    -DCMAKE_PREFIX_PATH="${prefixes[libsdl2]}" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_VORBIS=OFF "${codecs[@]}"
}

# Debian's googletest package ships its source in /usr/src/googletest.
build_googletest() {
  local prefix=$2
  local work="$cache/src/googletest"
  rm -rf "$work"
  mkdir -p "$work"
  # The runner catches what a test throws, with the same native wasm exceptions as the game.
  emcmake cmake -S /usr/src/googletest -B "$work" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -Dgtest_disable_pthreads=ON \
    -DCMAKE_CXX_FLAGS="-fwasm-exceptions"
  cmake --build "$work" -j "$jobs"
  cmake --install "$work"
}

link_nlohmann() {
  local version
  version=$(dpkg-query -W -f='${Version}' nlohmann-json3-dev)
  local prefix="$cache/nlohmann-json-$version"
  prefixes[nlohmann]=$prefix
  versions[nlohmann]=$version
  find "$cache" -mindepth 1 -maxdepth 1 -name "nlohmann-json-*" ! -name "nlohmann-json-$version" -exec rm -rf {} +
  # A folder holding only the header library, so /usr/include itself is never on the wasm include path.
  mkdir -p "$prefix/include"
  ln -sfn /usr/include/nlohmann "$prefix/include/nlohmann"
}

write_deps_cmake() {
  local out="$cache/deps.cmake" tmp="$cache/deps.cmake.tmp"
  local sdl=${prefixes[libsdl2]} ttf=${prefixes[libsdl2-ttf]} img=${prefixes[libsdl2-image]}
  local mix=${prefixes[libsdl2-mixer]} ft=${prefixes[freetype]} gt=${prefixes[googletest]}
  local bt=${prefixes[bullet]} sq=${prefixes[sqlite3]} mb=${prefixes[mbedtls]}
  local lines=() package
  for package in sqlite3 bullet mbedtls libsdl2 freetype libsdl2-ttf libsdl2-image libsdl2-mixer googletest nlohmann; do
    lines+=("$package ${versions[$package]}")
  done
  cat >"$tmp" <<EOF
# Written by scripts/web-deps.sh: the web build's libraries, built from Debian source packages.
set(GRIDEATER_WEB_DEPS_VERSIONS "$(printf '%s\n' "${lines[@]}")")

function(grideater_web_library name location)
  add_library(\${name} STATIC IMPORTED GLOBAL)
  set_target_properties(\${name} PROPERTIES IMPORTED_LOCATION "\${location}")
  set_property(TARGET \${name} APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES \${ARGN})
endfunction()

# Emscripten's link step runs its optimizer under node, which must find Debian's acorn module.
if(NOT CMAKE_CXX_LINKER_LAUNCHER)
  set(CMAKE_CXX_LINKER_LAUNCHER "\${CMAKE_COMMAND}" -E env "NODE_PATH=/usr/share/nodejs")
endif()

if(NOT TARGET webdeps::SQLite3)
  grideater_web_library(webdeps::SQLite3 "$sq/lib/libsqlite3.a" "$sq/include")

  grideater_web_library(webdeps::LinearMath "$bt/lib/libLinearMath.a" "$bt/include/bullet")
  grideater_web_library(webdeps::BulletCollision "$bt/lib/libBulletCollision.a" "$bt/include/bullet")
  target_link_libraries(webdeps::BulletCollision INTERFACE webdeps::LinearMath)
  grideater_web_library(webdeps::BulletDynamics "$bt/lib/libBulletDynamics.a" "$bt/include/bullet")
  target_link_libraries(webdeps::BulletDynamics INTERFACE webdeps::BulletCollision)
  add_library(webdeps::Bullet INTERFACE IMPORTED GLOBAL)
  target_link_libraries(webdeps::Bullet INTERFACE webdeps::BulletDynamics)

  grideater_web_library(webdeps::mbedtls "$mb/lib/libmbedcrypto.a" "$mb/include")

  grideater_web_library(webdeps::SDL2 "$sdl/lib/libSDL2.a" "$sdl/include" "$sdl/include/SDL2")
  grideater_web_library(webdeps::freetype "$ft/lib/libfreetype.a" "$ft/include/freetype2")
  grideater_web_library(webdeps::SDL2_ttf "$ttf/lib/libSDL2_ttf.a" "$ttf/include" "$ttf/include/SDL2")
  target_link_libraries(webdeps::SDL2_ttf INTERFACE webdeps::freetype webdeps::SDL2)
  grideater_web_library(webdeps::SDL2_image "$img/lib/libSDL2_image.a" "$img/include" "$img/include/SDL2")
  target_link_libraries(webdeps::SDL2_image INTERFACE webdeps::SDL2)
  grideater_web_library(webdeps::SDL2_mixer "$mix/lib/libSDL2_mixer.a" "$mix/include" "$mix/include/SDL2")
  target_link_libraries(webdeps::SDL2_mixer INTERFACE webdeps::SDL2)

  add_library(webdeps::nlohmann_json INTERFACE IMPORTED GLOBAL)
  set_property(TARGET webdeps::nlohmann_json PROPERTY INTERFACE_INCLUDE_DIRECTORIES "${prefixes[nlohmann]}/include")

  grideater_web_library(webdeps::gtest "$gt/lib/libgtest.a" "$gt/include")
  grideater_web_library(webdeps::gtest_main "$gt/lib/libgtest_main.a" "$gt/include")
  target_link_libraries(webdeps::gtest_main INTERFACE webdeps::gtest)
  grideater_web_library(webdeps::gmock "$gt/lib/libgmock.a" "$gt/include")
  target_link_libraries(webdeps::gmock INTERFACE webdeps::gtest)
endif()
EOF
  mv "$tmp" "$out"
  echo "$out"
}

install_packages
mkdir -p "$cache" "$logs"
# Two builds at once (two clones, or CI beside a developer) would share source and build folders: the
# second waits for the first, then finds its libraries built.
exec 9>"$cache/.lock"
if ! flock -n 9; then
  say "another web-deps run holds $cache/.lock; waiting for it"
  flock 9
fi
declare -A prefixes versions
prepare_private_apt

link_nlohmann
for package in sqlite3 bullet mbedtls libsdl2 freetype libsdl2-ttf libsdl2-image libsdl2-mixer; do
  version=$(source_version "$package")
  if [ -z "$version" ]; then
    say "no Debian source package found for $package"
    exit 1
  fi
  versions[$package]=$version
done
versions[googletest]=$(dpkg-query -W -f='${Version}' googletest)
for package in "${!versions[@]}"; do
  [ "$package" = nlohmann ] || prefixes[$package]="$cache/$package-${versions[$package]}"
done

# SDL2's configure alone runs hundreds of serial compiler checks, so it runs beside the other libraries.
build_in_background libsdl2 libsdl2-image libsdl2-mixer
sdl_builds=$!
build_in_background sqlite3 bullet mbedtls freetype googletest
other_builds=$!
failed=0
wait "$sdl_builds" || failed=1
wait "$other_builds" || failed=1
[ "$failed" -eq 0 ] || exit 1
# SDL2_ttf needs both SDL2 and FreeType.
build_package libsdl2-ttf
write_deps_cmake
