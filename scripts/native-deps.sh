#!/usr/bin/env bash
# Builds static archives of the native libraries Debian ships only as shared ones — Bullet's
# LinearMath, BulletCollision and BulletDynamics — from the installed package's own Debian source,
# single precision and optimised as Debian builds them, into a cache outside the clone. CMake links
# them when it finds them there (cmake/StaticArchives.cmake): the three shared libraries cost every
# start of a program thousands of symbol lookups before main.
# Rebuilt only when the installed version changes. The last line on stdout is the archives' prefix.
set -Eeuo pipefail
cd "$(dirname "$0")/.."

cache=${GRIDEATER_NATIVE_CACHE:-$HOME/.cache/grideater/native}
jobs=${GRIDEATER_DEPS_JOBS:-$(nproc)}
apt_state="$cache/apt"
logs="$cache/logs"

say() { echo "native-deps: $*" >&2; }

# shellcheck source=scripts/lib/private-apt.sh
source scripts/lib/private-apt.sh

build_bullet() {
  local src=$1 build=$2 prefix=$3
  # Debian's float32 configuration, without its extras; position independent so that PIE programs
  # (the tests) can link the archives too.
  cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" -DCMAKE_POSITION_INDEPENDENT_CODE=ON \
    -DBUILD_SHARED_LIBS=OFF -DUSE_DOUBLE_PRECISION=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF \
    -DBUILD_UNIT_TESTS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_PYBULLET=OFF \
    -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF -DINSTALL_LIBS=OFF
  cmake --build "$build" -j "$jobs" --target BulletDynamics BulletCollision LinearMath
  mkdir -p "$prefix/lib"
  find "$build" \( -name 'libBulletDynamics.a' -o -name 'libBulletCollision.a' -o -name 'libLinearMath.a' \) \
    -exec cp {} "$prefix/lib/" \;
}

if ! dpkg-query -W -f='${Status}' libbullet-dev 2>/dev/null | grep -q "install ok installed"; then
  say "libbullet-dev is not installed (scripts/install-deps.sh installs it)"
  exit 1
fi
version=$(dpkg-query -W -f='${Version}' libbullet-dev)
# The prefix is named by the version CMake reads from pkg-config; .complete holds Debian's version.
prefix="$cache/bullet-$(pkg-config --modversion bullet)"

mkdir -p "$cache" "$logs"
exec 9>"$cache/.lock"
if ! flock -n 9; then
  say "another native-deps run holds $cache/.lock; waiting for it"
  flock 9
fi
if [ "$(cat "$prefix/.complete" 2>/dev/null)" = "$version" ]; then
  echo "$prefix"
  exit 0
fi

log="$logs/bullet-$version.log"
: >"$log"
trap 'say "building bullet $version FAILED; the end of $log:"; tail -n 30 "$log" >&2' ERR
say "building bullet $version (log: $log)"
started=$SECONDS
prepare_private_apt
work="$cache/src/bullet"
rm -rf "$work" "$prefix"
mkdir -p "$work"
(cd "$work" && private_apt source -qq "bullet=$version") >>"$log" 2>&1
tree=$(find "$work" -mindepth 1 -maxdepth 1 -type d -print -quit)
build_bullet "$tree" "$work/build" "$prefix" >>"$log" 2>&1
rm -rf "$work"
echo "$version" >"$prefix/.complete"
say "built bullet in $((SECONDS - started)) s"
echo "$prefix"
