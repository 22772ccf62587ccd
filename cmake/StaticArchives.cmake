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
