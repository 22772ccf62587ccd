# Every shared library costs each start its loading and symbol binding (libcrypto alone has
# thousands of relocations), so SQLite and libcrypto come from static archives when there are any.
# They are the same builds as the shared ones: the stored bytes do not change.

# scripts/native-deps.sh builds static archives from the installed packages' Debian source and
# configuration into this cache. The same default as the script's, which honours the variable of
# the same name.
if(DEFINED ENV{GRIDEATER_NATIVE_CACHE})
  set(native_cache_default "$ENV{GRIDEATER_NATIVE_CACHE}")
else()
  set(native_cache_default "$ENV{HOME}/.cache/grideater/native")
endif()
set(GRIDEATER_NATIVE_CACHE "${native_cache_default}" CACHE PATH
    "Folder where scripts/native-deps.sh leaves the static archives it builds")

# The archive at `path`, when given, or else the system's archive of that name.
function(grideater_use_static_archive target archive path)
  if(path)
    set(GRIDEATER_${archive}_PATH "${path}")
  else()
    find_library(GRIDEATER_${archive}_PATH NAMES ${archive})
  endif()
  if(GRIDEATER_${archive}_PATH)
    set_target_properties(${target} PROPERTIES IMPORTED_LOCATION "${GRIDEATER_${archive}_PATH}")
    set_property(TARGET ${target} APPEND PROPERTY INTERFACE_LINK_LIBRARIES Threads::Threads ${CMAKE_DL_LIBS} m)
  endif()
endfunction()

# Debian's SQLite archive has one section per source file, so the link can only lay out whole files
# next to the code a start runs (850 KB of them for the 110 KB it runs); the cache's has a section per
# function and variable, built with Debian's options.
set(sqlite_archive "${GRIDEATER_NATIVE_CACHE}/sqlite3-${SQLite3_VERSION}")
if(EXISTS "${sqlite_archive}/.complete")
  grideater_use_static_archive(SQLite::SQLite3 libsqlite3.a "${sqlite_archive}/lib/libsqlite3.a")
  message(STATUS "SQLite: static archive from ${sqlite_archive}")
else()
  grideater_use_static_archive(SQLite::SQLite3 libsqlite3.a "")
endif()
grideater_use_static_archive(OpenSSL::Crypto libcrypto.a "")

# Debian ships Bullet only as shared libraries, three of them, whose loading and symbol binding were
# most of a start's time before main; the cache's archives are linked instead when found.
set(GRIDEATER_STATIC_BULLET OFF)
set(bullet_archives "${GRIDEATER_NATIVE_CACHE}/bullet-${BULLET_VERSION}")
if(EXISTS "${bullet_archives}/.complete")
  set_property(TARGET PkgConfig::BULLET PROPERTY INTERFACE_LINK_LIBRARIES
               "${bullet_archives}/lib/libBulletDynamics.a" "${bullet_archives}/lib/libBulletCollision.a"
               "${bullet_archives}/lib/libLinearMath.a")
  set(GRIDEATER_STATIC_BULLET ON)
  message(STATUS "Bullet: static archives from ${bullet_archives}")
else()
  message(STATUS "Bullet: shared libraries (scripts/native-deps.sh builds static archives)")
endif()
