# Walking targets' navigation meshes on Recast and Detour: private to the engine (no public header includes them).
find_path(veka_recast_include Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(veka_recast_lib Recast REQUIRED)
find_library(veka_detour_lib Detour REQUIRED)
find_library(veka_detour_crowd_lib DetourCrowd REQUIRED)
add_library(veka_navigation_engine INTERFACE)
target_include_directories(veka_navigation_engine SYSTEM INTERFACE ${veka_recast_include})
target_link_libraries(veka_navigation_engine INTERFACE ${veka_detour_crowd_lib} ${veka_detour_lib} ${veka_recast_lib})
target_link_libraries(veka_platform PRIVATE veka_navigation_engine)
