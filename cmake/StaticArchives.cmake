# Every shared library costs each start its loading and symbol binding (libcrypto alone has
# thousands of relocations), so SQLite and libcrypto come from their static archives when the
# system has them. They are the same builds as the shared ones: the stored bytes do not change.
function(grideater_use_static_archive target archive)
  find_library(GRIDEATER_${archive}_PATH NAMES ${archive})
  if(GRIDEATER_${archive}_PATH)
    set_target_properties(${target} PROPERTIES IMPORTED_LOCATION "${GRIDEATER_${archive}_PATH}")
    set_property(TARGET ${target} APPEND PROPERTY INTERFACE_LINK_LIBRARIES Threads::Threads ${CMAKE_DL_LIBS} m)
  endif()
endfunction()

grideater_use_static_archive(SQLite::SQLite3 libsqlite3.a)
grideater_use_static_archive(OpenSSL::Crypto libcrypto.a)

# Debian ships Bullet only as shared libraries, three of them, whose loading and symbol binding were
# most of a start's time before main. scripts/native-deps.sh builds their static archives from the
# same Debian source and configuration into this cache; they are linked instead when found.
# The same default as the script's, which honours the variable of the same name.
if(DEFINED ENV{GRIDEATER_NATIVE_CACHE})
  set(native_cache_default "$ENV{GRIDEATER_NATIVE_CACHE}")
else()
  set(native_cache_default "$ENV{HOME}/.cache/grideater/native")
endif()
set(GRIDEATER_NATIVE_CACHE "${native_cache_default}" CACHE PATH
    "Folder where scripts/native-deps.sh leaves the static archives it builds")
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
