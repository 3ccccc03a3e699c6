# Precompiled headers for the large third-party headers that many sources of one target include
# (GoogleTest in the test programs, nlohmann/json where level and board files are read): each is
# parsed once per target instead of once per source. VORTEX_PRECOMPILED_HEADERS=OFF turns them off,
# to check that every source still includes what it uses.
option(VORTEX_PRECOMPILED_HEADERS "Precompile GoogleTest and nlohmann/json for the targets that use them most" ON)

# ccache caches sources built with a precompiled header only with these sloppiness settings (and,
# for GCC, -fpch-preprocess); without them every such build would miss the cache.
set(VORTEX_PCH_CCACHE_SLOPPINESS "pch_defines,time_macros,include_file_mtime,include_file_ctime")

function(vortex_precompile_headers target)
  if(NOT VORTEX_PRECOMPILED_HEADERS)
    return()
  endif()
  target_precompile_headers(${target} PRIVATE ${ARGN})
  # Through a precompiled header GCC 12 reports false overflows in std::string's own inlined
  # memcpy on ordinary "a" + b + "c" sums (-Warray-bounds, -Wstringop-overflow; known faults of that
  # release); the same sources build clean without the header, so only these targets of only that
  # compiler go without those two warnings.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow)
  endif()
  if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
    set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER
      "${CMAKE_COMMAND};-E;env;CCACHE_SLOPPINESS=${VORTEX_PCH_CCACHE_SLOPPINESS};${CMAKE_CXX_COMPILER_LAUNCHER}")
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -fpch-preprocess)
    endif()
  endif()
endfunction()
