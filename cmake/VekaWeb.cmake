# The browser build (emcmake): the libraries come from build/web/deps (scripts/web-deps.sh), the header-only
# ones as plain include paths; no tests, benchmarks or tools; the program is veka.js with its packaged files.
set(VEKA_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web/deps" CACHE PATH "The browser build's libraries")
if(NOT EXISTS "${VEKA_WEB_DEPS}/.built")
  message(FATAL_ERROR "No browser libraries in ${VEKA_WEB_DEPS}: run scripts/web-deps.sh ${VEKA_WEB_DEPS} (make web does)")
endif()
set(VEKA_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(VEKA_BUILD_BENCH OFF CACHE BOOL "" FORCE)
list(APPEND CMAKE_FIND_ROOT_PATH "${VEKA_WEB_DEPS}")
list(APPEND CMAKE_PREFIX_PATH "${VEKA_WEB_DEPS}")
link_directories("${VEKA_WEB_DEPS}/lib")
# Ours, not the SDL2 port stub in emscripten's own folders (which would download it).
foreach(pkg SDL2 SDL2_ttf SDL2_mixer freetype box2d)
  set(${pkg}_DIR "${VEKA_WEB_DEPS}/lib/cmake/${pkg}" CACHE PATH "" FORCE)
endforeach()
set(Bullet_DIR "${VEKA_WEB_DEPS}/lib/cmake/bullet" CACHE PATH "" FORCE)
# The packaged files sit under /game in the page's file system.
set(VEKA_SOURCE_ROOT /game)

foreach(lib glm::glm nlohmann_json::nlohmann_json fmt::fmt-header-only CLI11::CLI11)
  add_library(${lib} INTERFACE IMPORTED)
  set_target_properties(${lib} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${VEKA_WEB_DEPS}/include")
endforeach()
set_target_properties(fmt::fmt-header-only PROPERTIES INTERFACE_COMPILE_DEFINITIONS FMT_HEADER_ONLY=1)

# Standard headers the browser compiler's library lacks or names otherwise.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/web/include)
add_compile_options(-include ${CMAKE_SOURCE_DIR}/web/include/veka-web-compat.h -Wno-deprecated-experimental-coroutine)
# Coroutines hand over by tail calls.
add_compile_options(-mtail-call)
add_link_options(-mtail-call)

# The game catches its own exceptions (damaged files, refused options).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# veka_web_program(<target>): links the program for the page (web/index.html loads it).
# The names start with "$", which a shell would take for a variable: they go through a file.
file(WRITE ${CMAKE_BINARY_DIR}/web-library-funcs.json "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")

function(veka_web_program target)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  set(pre ${CMAKE_SOURCE_DIR}/web/pre.js)
  # The files are packaged when the program links: a changed one links it again.
  file(GLOB_RECURSE packaged CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/* ${CMAKE_SOURCE_DIR}/assets/*)
  set_target_properties(${target} PROPERTIES LINK_DEPENDS "${pre};${packaged}")
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=268435456 -sTOTAL_STACK=8388608
    -sFORCE_FILESYSTEM=1 -lidbfs.js -sEXIT_RUNTIME=0
    "-sEXPORTED_RUNTIME_METHODS=[FS]"
    # SDL's Web Audio output starts at the first touch, click or key through these.
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/web-library-funcs.json"
    --pre-js ${pre}
    "--preload-file=${CMAKE_SOURCE_DIR}/data@/game/data"
    "--preload-file=${CMAKE_SOURCE_DIR}/assets@/game/assets")
endfunction()
