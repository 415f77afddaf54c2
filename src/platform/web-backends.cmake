# The browser's backends: the same OpenGL backend on WebGL 2 (OpenGL ES 3.0 headers under the desktop
# loader's name), SDL2_mixer on Web Audio; videos play in the page's video element (in veka_platform).
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
file(GLOB_RECURSE veka_backend_sources CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_SOURCE_DIR}/render/gl/*.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/audio/sdl/*.cpp)
add_library(veka_backends STATIC ${veka_backend_sources})
target_include_directories(veka_backends BEFORE PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/render/gl/es)
target_include_directories(veka_backends PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(veka_backends PUBLIC veka_platform SDL2::SDL2-static SDL2_ttf::SDL2_ttf-static
  SDL2_mixer::SDL2_mixer-static)
