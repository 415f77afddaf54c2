# Window, drawing, sound and video backends: OpenGL through libepoxy on an SDL2 window, SDL2_mixer, FFmpeg.
if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/web-backends.cmake)
  return()
endif()
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libswscale libswresample libavutil)

file(GLOB_RECURSE veka_backend_sources CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_SOURCE_DIR}/render/gl/*.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/audio/sdl/*.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/video/ffmpeg/*.cpp)
add_library(veka_backends STATIC ${veka_backend_sources})
target_include_directories(veka_backends PUBLIC ${CMAKE_SOURCE_DIR}/src)
if(TARGET SDL2::SDL2)
  set(veka_sdl2 SDL2::SDL2)
else()
  set(veka_sdl2 SDL2::SDL2-static)
endif()
if(TARGET SDL2_ttf::SDL2_ttf)
  set(veka_sdl2_ttf SDL2_ttf::SDL2_ttf)
else()
  set(veka_sdl2_ttf SDL2_ttf::SDL2_ttf-static)
endif()
if(TARGET SDL2_mixer::SDL2_mixer)
  set(veka_sdl2_mixer SDL2_mixer::SDL2_mixer)
else()
  set(veka_sdl2_mixer SDL2_mixer::SDL2_mixer-static)
endif()
# FFmpeg's headers only: its libraries (and every codec library they pull in) are loaded when a video opens.
target_include_directories(veka_backends PRIVATE ${FFMPEG_INCLUDE_DIRS})
target_link_libraries(veka_backends PUBLIC veka_platform ${veka_sdl2} ${veka_sdl2_ttf} ${veka_sdl2_mixer}
  PkgConfig::EPOXY ${CMAKE_DL_LIBS})
