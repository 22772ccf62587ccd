# Library targets, one per src/ folder, with their dependencies pointing down only.

# Files kept out of the source batches (CMakeLists.txt): each has a helper named like another
# file's in its unnamed namespace, or a coroutine whose frame holds such a type, which GCC warns about
# in an included file.
set_source_files_properties(
  src/services/Crypto.cpp
  src/screens/UIBonus.cpp src/screens/UIGame.cpp src/screens/UISetting.cpp src/screens/UISkin.cpp
  src/screens/UIWin.cpp
  PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)

grideater_library(engine src/engine)
target_link_libraries(engine PUBLIC nlohmann_json::nlohmann_json SQLite::SQLite3 PkgConfig::BULLET Threads::Threads)
target_compile_definitions(engine PUBLIC GRIDEATER_RESOURCES_DIR="${GRIDEATER_RESOURCES_DIR}")

grideater_library(platform_headless src/platform/headless)
target_link_libraries(platform_headless PUBLIC engine)

grideater_library(framework src/framework)
target_link_libraries(framework PUBLIC engine)

grideater_library(level src/level)
target_link_libraries(level PUBLIC engine)

grideater_library(services src/services)
target_link_libraries(services PUBLIC level framework engine ${GRIDEATER_CIPHER_LIBRARY})
target_compile_definitions(services PRIVATE GRIDEATER_STORAGE_KEY="${GRIDEATER_STORAGE_KEY}")

grideater_library(screens src/screens)
target_link_libraries(screens PUBLIC services level framework engine)

grideater_library(gameplay src/gameplay)
target_link_libraries(gameplay PUBLIC screens services level framework engine)

if(GRIDEATER_DESKTOP)
  pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_mixer SDL2_ttf SDL2_image)
  find_package(OpenGL REQUIRED)
  grideater_library(platform_desktop src/platform/desktop)
  target_link_libraries(platform_desktop PUBLIC engine PkgConfig::SDL2 OpenGL::GL ${CMAKE_DL_LIBS})
endif()

# The demo scene needs the engine alone, so the platform's tests draw it without linking the game.
grideater_library(app_demo src/app/demo)
target_link_libraries(app_demo PUBLIC engine)

grideater_library(app src/app)
target_link_libraries(app PUBLIC app_demo screens gameplay services level framework platform_headless engine)
# The entry point is built twice, so that the headless program loads no desktop library.
get_target_property(app_sources app SOURCES)
list(FILTER app_sources EXCLUDE REGEX "/src/app/(App\\.cpp|demo/.*)$")
set_property(TARGET app PROPERTY SOURCES ${app_sources})

# A start runs some 2,000 functions, spread over 2.4 MB of the program's 6.9 MB of text, and
# touches some 1,000 variables spread over its data. Laid out together, in the order a start first
# touches them, the code fills about 1.7 MB, and a start takes 25-29 text page faults instead of
# 50-74 and 5 zeroed-data ones instead of 12. tools/startup-order writes the list; a name the
# program lacks only costs speed.
function(grideater_order_startup target)
  if(GRIDEATER_ORDER_STARTUP)
    set(order_file "${CMAKE_SOURCE_DIR}/cmake/startup-order.txt")
    set(release_configs Release,RelWithDebInfo,MinSizeRel)
    target_link_options(${target} PRIVATE
      $<$<CONFIG:${release_configs}>:-Wl,--symbol-ordering-file=${order_file}>
      $<$<CONFIG:${release_configs}>:-Wl,--no-warn-symbol-ordering>)
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${order_file}")
  endif()
endfunction()

if(NOT EMSCRIPTEN)
  add_library(app_entry_headless STATIC src/app/App.cpp)
  target_link_libraries(app_entry_headless PUBLIC app)
  add_executable(grideater-headless src/main.cpp)
  target_link_libraries(grideater-headless PRIVATE app_entry_headless)
  # A fixed load address spares each start the loader's pass over some 20,000 pointer fix-ups
  # (vtables, type info, the static libraries' tables) and the pages it would dirty doing them.
  target_link_options(grideater-headless PRIVATE -no-pie)
  grideater_order_startup(grideater-headless)
  if(GRIDEATER_STATIC_BULLET AND NOT GRIDEATER_SANITIZE)
    # With Bullet static nothing it links needs a shared library: a fully static program starts
    # without the loader, its symbol binding and the C and maths libraries' own pages.
    target_link_options(grideater-headless PRIVATE -static)
  endif()
endif()

add_library(app_entry STATIC src/app/App.cpp)
target_link_libraries(app_entry PUBLIC app)
if(GRIDEATER_DESKTOP)
  target_link_libraries(app_entry PUBLIC platform_desktop)
  target_compile_definitions(app_entry PRIVATE GRIDEATER_HAS_DESKTOP=1)
endif()
add_executable(grideater src/main.cpp)
target_link_libraries(grideater PRIVATE app_entry)
grideater_order_startup(grideater)

if(EMSCRIPTEN)
  include(cmake/WebTargets.cmake)
endif()
