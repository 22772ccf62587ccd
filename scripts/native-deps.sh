#!/usr/bin/env bash
# Builds static archives of native libraries from the installed packages' own Debian source, as Debian
# builds them, into a cache outside the clone; CMake links them when it finds them there
# (cmake/StaticArchives.cmake).
# - Bullet's LinearMath, BulletCollision and BulletDynamics: Debian ships them only as shared libraries,
#   which cost every start of a program thousands of symbol lookups before main.
# - SQLite: Debian's archive has one section per source file, so the link can only lay out whole files
#   (850 KB for the 100 KB a start runs); this one has a section per function and variable.
# Each is rebuilt only when the installed version or its recipe below changes. Prints each archive
# prefix on a line of stdout.
set -Eeuo pipefail
cd "$(dirname "$0")/.."

cache=${GRIDEATER_NATIVE_CACHE:-$HOME/.cache/grideater/native}
jobs=${GRIDEATER_DEPS_JOBS:-$(nproc)}
apt_state="$cache/apt"
logs="$cache/logs"

say() { echo "native-deps: $*" >&2; }

# shellcheck source=scripts/lib/private-apt.sh
source scripts/lib/private-apt.sh

# Every function and variable in a section of its own, so that the link can lay out together what a
# start runs (cmake/Targets.cmake).
section_flags="-ffunction-sections -fdata-sections"

build_bullet() {
  local src=$1 build=$2 prefix=$3
  # Debian's float32 configuration, without its extras; position independent so that PIE programs
  # (the tests) can link the archives too.
  cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG $section_flags" -DCMAKE_POSITION_INDEPENDENT_CODE=ON \
    -DBUILD_SHARED_LIBS=OFF -DUSE_DOUBLE_PRECISION=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF \
    -DBUILD_UNIT_TESTS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_PYBULLET=OFF \
    -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF -DINSTALL_LIBS=OFF
  cmake --build "$build" -j "$jobs" --target BulletDynamics BulletCollision LinearMath
  mkdir -p "$prefix/lib"
  find "$build" \( -name 'libBulletDynamics.a' -o -name 'libBulletCollision.a' -o -name 'libLinearMath.a' \) \
    -exec cp {} "$prefix/lib/" \;
}

# A variable as the source's debian/rules computes it (its build flags and their additions).
# shellcheck disable=SC2016 # make expands the rule
sqlite3_rules_variable() {
  env -u CFLAGS -u CPPFLAGS -u LDFLAGS -u DEB_BUILD_OPTIONS \
    make --no-print-directory -s -C "$1" -f debian/rules --eval 'print-%: ; @echo $($*)' "print-$2"
}

build_sqlite3() {
  local src=$1 build=$2 prefix=$3
  # Debian's CFLAGS (hardening, -O2, its SQLITE_* defines) without the debug information, and its
  # configure options, bar the shared library and the Tcl extension. Debian's patched configure no
  # longer looks for malloc_usable_size; the shipped one would.
  local cflags="" cppflags flag
  for flag in $(sqlite3_rules_variable "$src" CFLAGS); do
    [ "$flag" = -g ] || cflags+=" $flag"
  done
  cppflags=$(sqlite3_rules_variable "$src" CPPFLAGS)
  mkdir -p "$build"
  (cd "$build" && "$src/configure" --disable-shared --disable-tcl --disable-readline --disable-editline \
    --enable-threadsafe --enable-load-extension --enable-json --enable-fts4 --enable-fts5 \
    --disable-amalgamation ac_cv_func_malloc_usable_size=no \
    CFLAGS="$cflags $section_flags" CPPFLAGS="$cppflags")
  make -C "$build" -j "$jobs" libsqlite3.la
  sqlite3_same_options_as_shared "$build"
  mkdir -p "$prefix/lib"
  cp "$build/.libs/libsqlite3.a" "$prefix/lib/"
}

# The archive must behave as the installed shared library: the options each reports being built
# with (SQLITE_ENABLE_*, THREADSAFE, limits) must be the same.
sqlite3_same_options_as_shared() {
  local build=$1
  cat >"$build/options.c" <<'EOF'
#include <sqlite3.h>
#include <stdio.h>
#include <string.h>
int main(void) {
  const char *option;
  for (int i = 0; (option = sqlite3_compileoption_get(i)) != NULL; ++i)
    if (strncmp(option, "COMPILER=", 9) != 0) puts(option);
  return 0;
}
EOF
  cc "$build/options.c" -o "$build/options-shared" -lsqlite3
  cc "$build/options.c" -o "$build/options-static" "$build/.libs/libsqlite3.a" -lm -ldl -lpthread
  if ! diff <("$build/options-shared") <("$build/options-static"); then
    echo "libsqlite3.a is built with other options than the installed shared library (above)"
    return 1
  fi
}

# Builds the archives of one library unless its prefix holds them from this version and recipe (the
# builder and its helpers, named after it); a rebuild replaces the prefix at its end, so that a build
# linking meanwhile still finds the old archives. Prints the prefix.
build_library() {
  local dev_package=$1 prefix=$2
  shift 2
  local builder=$1
  if ! dpkg-query -W -f='${Status}' "$dev_package" 2>/dev/null | grep -q "install ok installed"; then
    say "$dev_package is not installed (scripts/install-deps.sh installs it)"
    return 1
  fi
  local package version recipe
  package=$(dpkg-query -W -f='${source:Package}' "$dev_package")
  version=$(dpkg-query -W -f='${source:Version}' "$dev_package")
  recipe="$version $(declare -f "$@" | sha256sum | cut -d' ' -f1) $section_flags"
  if [ "$(cat "$prefix/.complete" 2>/dev/null)" = "$recipe" ]; then
    echo "$prefix"
    return
  fi
  local log="$logs/$package-$version.log" work="$cache/src/$package"
  : >"$log"
  trap 'say "building $package $version FAILED; the end of $log:"; tail -n 30 "$log" >&2' ERR
  say "building $package $version (log: $log)"
  local started=$SECONDS tree
  prepare_private_apt
  rm -rf "$work"
  mkdir -p "$work/get"
  (cd "$work/get" && private_apt source -qq "$package=$version") >>"$log" 2>&1
  tree=$(find "$work/get" -mindepth 1 -maxdepth 1 -type d -print -quit)
  "$builder" "$tree" "$work/build" "$work/prefix" >>"$log" 2>&1
  echo "$recipe" >"$work/prefix/.complete"
  rm -rf "$prefix"
  mv "$work/prefix" "$prefix"
  rm -rf "$work"
  trap - ERR
  say "built $package in $((SECONDS - started)) s"
  echo "$prefix"
}

mkdir -p "$cache" "$logs"
exec 9>"$cache/.lock"
if ! flock -n 9; then
  say "another native-deps run holds $cache/.lock; waiting for it"
  flock 9
fi
# The prefixes are named by the versions CMake reads (pkg-config, sqlite3.h); .complete holds
# Debian's version and the recipe.
build_library libbullet-dev "$cache/bullet-$(pkg-config --modversion bullet)" build_bullet
if ! command -v tclsh >/dev/null; then
  # SQLite's build writes some of its sources with Tcl scripts.
  say "tclsh is missing, so SQLite's archive is not built (scripts/install-deps.sh installs tcl)"
  exit 1
fi
build_library libsqlite3-dev "$cache/sqlite3-$(pkg-config --modversion sqlite3)" \
  build_sqlite3 sqlite3_rules_variable sqlite3_same_options_as_shared
