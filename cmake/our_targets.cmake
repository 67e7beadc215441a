# The build settings of our own targets, the libraries, programs, tests, benchmarks and fuzz targets that the
# folders below define: warnings (errors when MUDTRACK_WERROR is on) and precompiled headers. They are given
# here, once every folder has defined its targets, so that a folder's CMakeLists.txt only lists its sources.
# Third-party code comes in as imported targets, which these settings never reach.

# A distribution building with a newer compiler may meet warnings this code has never seen; it turns this
# off. Our scripts turn it on.
option(MUDTRACK_WERROR "Treat compiler warnings in our own code as errors" OFF)

# Precompiled headers: the standard headers nearly every file of ours includes, compiled once per target,
# and GoogleTest's for the tests. Off unless asked for: with GCC 12 a clean build took 1117 CPU-seconds with
# them and 1121 without, while the precompiled headers doubled the build folder (4.3 GB of them).
option(MUDTRACK_PCH "Precompile the common standard and GoogleTest headers of each of our targets" OFF)
set(MUDTRACK_PRECOMPILED_HEADERS <functional> <memory> <string> <string_view> <utility> <vector>)
set(MUDTRACK_TEST_PRECOMPILED_HEADERS <gtest/gtest.h>)

# mudtrack_our_target(<target>): the settings for one target.
function(mudtrack_our_target target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic $<$<BOOL:${MUDTRACK_WERROR}>:-Werror>)
  if(NOT MUDTRACK_PCH)
    return()
  endif()
  get_target_property(libraries ${target} LINK_LIBRARIES)
  set(headers ${MUDTRACK_PRECOMPILED_HEADERS})
  if("GTest::gtest_main" IN_LIST libraries)
    list(APPEND headers ${MUDTRACK_TEST_PRECOMPILED_HEADERS})
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
  # GCC 12 takes the copies inside std::string's operator+ for writes out of bounds (its false positives of
  # these three checks); without a precompiled header they are hidden as warnings inside a system header,
  # with one they are not.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
  endif()
endfunction()

# mudtrack_our_targets_in(<folder>): the settings for every target built from sources in <folder> and the
# folders below it.
function(mudtrack_our_targets_in folder)
  get_property(targets DIRECTORY "${folder}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      mudtrack_our_target(${target})
    endif()
  endforeach()
  get_property(folders DIRECTORY "${folder}" PROPERTY SUBDIRECTORIES)
  foreach(below IN LISTS folders)
    mudtrack_our_targets_in("${below}")
  endforeach()
endfunction()

# ccache, where the build uses it (CMAKE_CXX_COMPILER_LAUNCHER=ccache, as scripts/setup configures), can
# reuse the compilations that include a precompiled header only when told to.
if(MUDTRACK_PCH AND CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  set(CMAKE_CXX_COMPILER_LAUNCHER "${CMAKE_COMMAND}" -E env CCACHE_SLOPPINESS=pch_defines,time_macros
      ${CMAKE_CXX_COMPILER_LAUNCHER})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-fpch-preprocess)
  endif()
endif()
