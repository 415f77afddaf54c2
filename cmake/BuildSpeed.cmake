# Build speed: each target's sources compiled in batches (the shared headers parsed once per batch), and
# lld for linking the test programs. Both can be turned off: -DVEKA_UNITY_BUILD=OFF, -DVEKA_FAST_LINKER=OFF.
# A batch holds sources of one folder only, so that the copied helpers of sibling folders (each level's
# Play(), each menu's kFile) never meet, and a new file reshuffles only its own folder's batches.
# Two sources of one folder whose file-local names clash: add one of them to VEKA_UNITY_ALONE below.
option(VEKA_UNITY_BUILD "Compile each target's sources in batches" ON)
set(VEKA_UNITY_BATCH 8 CACHE STRING "Most sources in one batch of the batched build")
option(VEKA_FAST_LINKER "Link the test programs with lld when the compiler accepts it" ON)

# Sources compiled on their own (path patterns): file-local names that clash with a neighbour's.
set(VEKA_UNITY_ALONE
  "/src/persistence/SaveCodec\\.cpp$"                # using namespace nrbf
  "/src/platform/animation/PlayableDirector\\.cpp$"  # g_iterating, as the animator's
  "/src/platform/physics/PhysicsWorld2D\\.cpp$"      # g_cached, as the 3D world's
  "/src/platform/render/ImageEffects\\.cpp$"         # Enabled(), as the camera's
  "/src/platform/video/ffmpeg/FfmpegVideoDecoder\\.cpp$"
  "/src/platform/render/Texture\\.cpp$"             # kMaxSide, as the picture reader's
  "/src/levels/shared/MissionHud\\.cpp$"             # kLayoutFile
  "/src/menus/[A-Za-z]+(Scene|Page|Notice)\\.cpp$"   # kFile, kNeeds of each screen
  "/src/autoplay/[A-Za-z]+Strategy\\.cpp$"           # kLookAgain and the other delays
  "/src/autoplay/GameRoute\\.cpp$"                   # kMenuAim
  "/src/platform/input/InputRecorder\\.cpp$"         # kEventCapacity, as the input's
  "/src/kit/Theme\\.cpp$"                           # Pair(), as the layout file's
  "/src/levels/shared/RangeScene\\.cpp$"            # kPanel, kBreath, as the bow scene's
  "/src/throwing/LinearSimulation\\.cpp$"           # Distance2(), as the impacts'
  "/tests/levels/SamouraiTest\\.cpp$"               # kRyoko, as the hostage test's
  "/tests/persistence/SaveLifecycleTest\\.cpp$"      # Encode(), as the codec test's
  "/tests/autoplay/RecordedMissionsTest\\.cpp$"      # Repeatable(), as the program test's
)

if(VEKA_UNITY_BUILD AND NOT EMSCRIPTEN)
  # GCC warns of a file-local type in a class only outside the main file, which a batch makes every file.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-subobject-linkage)
  endif()
endif()

if(VEKA_FAST_LINKER AND NOT EMSCRIPTEN)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld VEKA_HAVE_LLD)
  if(VEKA_HAVE_LLD)
    set(CMAKE_REQUIRED_FLAGS -fuse-ld=lld)
    check_linker_flag(CXX LINKER:--fatal-warnings,-z,pack-relative-relocs VEKA_LLD_PACKS_RELOCS)
    unset(CMAKE_REQUIRED_FLAGS)
  endif()
endif()

# lld for the test programs; the game, its tools and benchmarks keep the system linker their start-up was
# measured with. An lld without -z pack-relative-relocs (Debian 12's) leaves the tests' relocations unpacked:
# its older option omits the version tag the C library asks for.
function(veka_fast_linker targets)
  if(NOT VEKA_HAVE_LLD)
    return()
  endif()
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    get_target_property(dir ${target} SOURCE_DIR)
    if(NOT type STREQUAL "EXECUTABLE" OR NOT dir MATCHES "^${CMAKE_SOURCE_DIR}/tests(/|$)")
      continue()
    endif()
    get_target_property(options ${target} LINK_OPTIONS)
    if(options AND NOT VEKA_LLD_PACKS_RELOCS)
      list(FILTER options EXCLUDE REGEX "pack-relative-relocs")
      set_target_properties(${target} PROPERTIES LINK_OPTIONS "${options}")
    endif()
    target_link_options(${target} PRIVATE -fuse-ld=lld)
  endforeach()
endfunction()

# Every target of a folder and the folders under it.
function(veka_collect_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    veka_collect_targets(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Called once every target exists.
function(veka_build_speed)
  veka_collect_targets(${CMAKE_SOURCE_DIR} targets)
  veka_fast_linker("${targets}")
  if(VEKA_UNITY_BUILD AND NOT EMSCRIPTEN)
    veka_unity_groups("${targets}")
  endif()
endfunction()

# Puts each target's C++ sources into batches of at most VEKA_UNITY_BATCH from one folder. A batch is a file
# under build/<preset>/batches that includes its sources by relative paths, so that its compilation is the
# same in every clone of the tree and the shared compiler cache serves them all.
function(veka_unity_groups targets)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "LIBRARY|EXECUTABLE" OR type STREQUAL "INTERFACE_LIBRARY")
      continue()
    endif()
    get_target_property(dir ${target} SOURCE_DIR)
    get_target_property(sources ${target} SOURCES)
    set(folders "")
    foreach(src ${sources})
      if(NOT src MATCHES "\\.cpp$")
        continue()
      endif()
      get_filename_component(path ${src} ABSOLUTE BASE_DIR ${dir})
      set(alone OFF)
      foreach(pattern ${VEKA_UNITY_ALONE})
        if(path MATCHES "${pattern}")
          set(alone ON)
        endif()
      endforeach()
      if(alone)
        continue()
      endif()
      get_filename_component(folder ${path} DIRECTORY)
      string(MAKE_C_IDENTIFIER "${folder}" key)
      list(APPEND folders ${key})
      list(APPEND "files_${key}" ${path})
    endforeach()
    list(REMOVE_DUPLICATES folders)
    set(batch_dir ${CMAKE_BINARY_DIR}/batches/${target})
    set(index 0)
    foreach(key ${folders})
      list(LENGTH files_${key} count)
      math(EXPR batches "(${count} + ${VEKA_UNITY_BATCH} - 1) / ${VEKA_UNITY_BATCH}")
      set(n 0)
      foreach(path ${files_${key}})
        math(EXPR group "${index} + ${n} * ${batches} / ${count}")
        list(APPEND "members_${group}" ${path})
        math(EXPR n "${n} + 1")
      endforeach()
      math(EXPR index "${index} + ${batches}")
      unset(files_${key})
    endforeach()
    if(index GREATER 0)
      math(EXPR last "${index} - 1")
      foreach(group RANGE ${last})
        list(LENGTH members_${group} size)
        if(size GREATER 1)
          set(content "/* Generated by cmake/BuildSpeed.cmake: these sources compiled as one. */\n")
          foreach(path ${members_${group}})
            file(RELATIVE_PATH rel ${batch_dir} ${path})
            string(APPEND content "#include \"${rel}\"\n")
          endforeach()
          file(CONFIGURE OUTPUT ${batch_dir}/batch${group}.cpp CONTENT "${content}" @ONLY)
          target_sources(${target} PRIVATE ${batch_dir}/batch${group}.cpp)
          set_source_files_properties(${members_${group}} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
        endif()
        unset(members_${group})
      endforeach()
    endif()
  endforeach()
endfunction()
