# The browser's platform and the static site: build/web/site holds everything a static host serves.
grideater_library(platform_desktop src/platform/desktop)
target_link_libraries(platform_desktop PUBLIC engine PkgConfig::SDL2)
grideater_library(platform_web src/platform/web)
target_link_libraries(platform_web PUBLIC platform_desktop engine)
target_link_libraries(app PUBLIC platform_web)
target_compile_definitions(app PUBLIC GRIDEATER_HAS_WEB=1)

set(GRIDEATER_WEB_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf" CACHE FILEPATH
    "Default font packed into the site (its regular sibling too, when present)")
if(NOT EXISTS "${GRIDEATER_WEB_FONT}")
  message(FATAL_ERROR "the site packs the font ${GRIDEATER_WEB_FONT}: install fonts-dejavu-core "
                      "or set GRIDEATER_WEB_FONT")
endif()
string(REPLACE "-Bold.ttf" ".ttf" web_font_regular "${GRIDEATER_WEB_FONT}")
# Packed at the path the game looks for them, with the resources at /resources.
# (SHELL: keeps each flag with its value: CMake drops repeated link options.)
set(web_packed "SHELL:--preload-file ${GRIDEATER_RESOURCES_DIR}@/resources"
               "SHELL:--preload-file ${GRIDEATER_WEB_FONT}@${GRIDEATER_WEB_FONT}")
if(EXISTS "${web_font_regular}" AND NOT web_font_regular STREQUAL GRIDEATER_WEB_FONT)
  list(APPEND web_packed "SHELL:--preload-file ${web_font_regular}@${web_font_regular}")
endif()

set(web_dir "${CMAKE_SOURCE_DIR}/src/platform/web")
set_target_properties(grideater PROPERTIES SUFFIX ".js")
target_link_options(grideater PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -lidbfs.js
  "-sEXPORTED_FUNCTIONS=_main,_grideater_state"
  "-sEXPORTED_RUNTIME_METHODS=FS,UTF8ToString"
  # SDL2's browser sound calls these helpers of emscripten's library.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web_dir}/library_functions.json"
  "SHELL:--pre-js ${web_dir}/pre.js"
  ${web_packed})
set_property(TARGET grideater APPEND PROPERTY LINK_DEPENDS "${web_dir}/pre.js")

set(site "${CMAKE_BINARY_DIR}/site")
file(GLOB web_site_files CONFIGURE_DEPENDS "${web_dir}/site/*")
add_custom_command(OUTPUT "${site}/.built"
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${site}"
  COMMAND "${CMAKE_COMMAND}" -E copy ${web_site_files} "${site}/"
  COMMAND "${CMAKE_COMMAND}" -E copy "$<TARGET_FILE_DIR:grideater>/grideater.js"
          "$<TARGET_FILE_DIR:grideater>/grideater.wasm" "$<TARGET_FILE_DIR:grideater>/grideater.data" "${site}/"
  COMMAND python3 "${web_dir}/make_icons.py" "${site}"
  COMMAND python3 "${web_dir}/stamp_service_worker.py" "${site}"
  COMMAND "${CMAKE_COMMAND}" -E touch "${site}/.built"
  DEPENDS grideater ${web_site_files} "${web_dir}/make_icons.py" "${web_dir}/stamp_service_worker.py"
  COMMENT "Assembling the site in ${site}")
add_custom_target(site ALL DEPENDS "${site}/.built")

option(GRIDEATER_WEB_PROFILING "Keep function names in the wasm, for measure.mjs --profile and node --cpu-prof" OFF)

# The same game for node, headless on the real file system: bench/web_frame_ratio.sh times its frames
# against the native build's.
add_executable(grideater_node EXCLUDE_FROM_ALL src/main.cpp)
target_link_libraries(grideater_node PRIVATE app_entry)
target_link_options(grideater_node PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1
  "SHELL:--pre-js ${web_dir}/node_pre.js")
set_property(TARGET grideater_node APPEND PROPERTY LINK_DEPENDS "${web_dir}/node_pre.js")
if(GRIDEATER_WEB_PROFILING)
  target_link_options(grideater PRIVATE --profiling-funcs)
  target_link_options(grideater_node PRIVATE --profiling-funcs)
endif()
