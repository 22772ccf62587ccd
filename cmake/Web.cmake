# The browser build (emcmake cmake ... -DGRIDEATER_WEB_DEPS=<deps.cmake>): its libraries are Debian's
# sources built with emscripten by scripts/web-deps.sh, given here the target names the system
# packages have on the desktop, so the library list in Targets.cmake stays one.
if(NOT GRIDEATER_WEB_DEPS OR NOT EXISTS "${GRIDEATER_WEB_DEPS}")
  message(FATAL_ERROR "the web build needs -DGRIDEATER_WEB_DEPS=<path of the deps.cmake that "
                      "scripts/web-deps.sh writes>; got \"${GRIDEATER_WEB_DEPS}\"")
endif()
include("${GRIDEATER_WEB_DEPS}")

# The desktop's window, renderer, text and sound serve the browser through SDL2's emscripten backend;
# the app itself runs the web platform's main loop instead of the desktop's.
set(GRIDEATER_DESKTOP OFF CACHE BOOL "" FORCE)
set(GRIDEATER_SANITIZE OFF CACHE BOOL "" FORCE)

# Native wasm exceptions: emulated ones route every call through a JavaScript trampoline.
add_compile_options(-fwasm-exceptions -mtail-call)
add_link_options(-fwasm-exceptions -mtail-call)
# Bulk memory: copies and fills of a size known only at run time are single memory.copy and
# memory.fill instructions (src/platform/web/MemoryCopy.cpp makes memcpy one for the libraries too).
add_compile_options(-mbulk-memory)
add_link_options(-mbulk-memory)
# The toolchain's libc++ has the coroutine library only as std::experimental, which its clang flags.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# Someone building the site gets warnings, never a failed build for one.
add_compile_options(-Wno-error)

function(grideater_web_target name)
  add_library(${name} INTERFACE IMPORTED)
  if(ARGN)
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

grideater_web_target(nlohmann_json::nlohmann_json webdeps::nlohmann_json)
grideater_web_target(SQLite::SQLite3 webdeps::SQLite3)
grideater_web_target(PkgConfig::BULLET webdeps::Bullet)
# The game runs no threads of its own.
grideater_web_target(Threads::Threads)
grideater_web_target(PkgConfig::SDL2 webdeps::SDL2_ttf webdeps::SDL2_image webdeps::SDL2_mixer webdeps::SDL2)
# GoogleTest as web-deps.sh builds it from Debian's googletest package, with native wasm exceptions like
# the game's (the two kinds do not link together).
grideater_web_target(GTest::gtest webdeps::gtest)
grideater_web_target(GTest::gmock webdeps::gmock)
grideater_web_target(GTest::gtest_main webdeps::gtest_main)
set(GRIDEATER_CIPHER_LIBRARY webdeps::mbedtls)
add_compile_definitions(GRIDEATER_CIPHER_MBEDTLS=1)

# Test programs run under node (one program, not a list: test discovery drops a list's first item).
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_SOURCE_DIR}/cmake/node-runner.sh")
