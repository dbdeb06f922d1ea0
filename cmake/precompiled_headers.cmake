# The standard library's headers, parsed once for the whole build rather than once in every
# compile unit, where they cost about a second each (GCC 12, C++20): every target of the project
# reuses one precompiled header, or its position-independent twin for the code that is linked
# into a shared module. GCC reads a precompiled header only where the compiler's flags match
# its own, so a target that links a library whose flags define _REENTRANT (SDL's, through
# pkg-config) keeps parsing the headers itself. Clang (the fuzz build) validates the flags of a
# precompiled header more strictly, so there the headers are parsed in each unit as before.
#
# With the headers precompiled GCC 12 inlines the string code differently, and its checks of
# memory accesses then warn falsely inside std::string's copying (GCC 12's known false positives
# of -Warray-bounds, -Wstringop-overflow, -Wstringop-overread and -Wrestrict, mended in GCC 13):
# those four are off there. Clang's own bounds warning still runs in the fuzz build, and the
# sanitized build checks every access at run time.
include(${CMAKE_CURRENT_LIST_DIR}/project_targets.cmake)

set(drill_precompiled_headers
    <algorithm> <array> <chrono> <cmath> <cstdint> <filesystem> <fstream> <functional> <map>
    <memory> <optional> <set> <span> <stdexcept> <string> <string_view> <vector>)

# Whether TARGET links directly a library whose compile flags define _REENTRANT, into OUT.
function(drill_links_reentrant_flags target out)
  get_target_property(libraries ${target} LINK_LIBRARIES)
  set(found FALSE)
  foreach(library IN LISTS libraries)
    if(TARGET ${library})
      get_target_property(imported ${library} IMPORTED)
      get_target_property(options ${library} INTERFACE_COMPILE_OPTIONS)
      get_target_property(definitions ${library} INTERFACE_COMPILE_DEFINITIONS)
      if(imported AND "${options};${definitions}" MATCHES "_REENTRANT|-pthread")
        set(found TRUE)
      endif()
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(drill_precompile_standard_headers)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    return()
  endif()
  set(anchor ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/precompiled_headers.cpp)
  add_library(drill_standard_headers OBJECT ${anchor})
  target_precompile_headers(drill_standard_headers PRIVATE ${drill_precompiled_headers})
  add_library(drill_standard_headers_pic OBJECT ${anchor})
  set_target_properties(drill_standard_headers_pic PROPERTIES POSITION_INDEPENDENT_CODE ON)
  target_precompile_headers(drill_standard_headers_pic PRIVATE ${drill_precompiled_headers})

  drill_targets_below(${CMAKE_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(sources ${target} SOURCES)
    if(target MATCHES "^drill_standard_headers" OR NOT sources MATCHES "\\.cpp"
       OR NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|OBJECT_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY)$")
      continue()
    endif()
    drill_links_reentrant_flags(${target} reentrant)
    if(reentrant)
      continue()
    endif()
    if(CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
      target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow
                             -Wno-stringop-overread -Wno-restrict)
    endif()
    get_target_property(pic ${target} POSITION_INDEPENDENT_CODE)
    if(pic OR type MATCHES "^(SHARED|MODULE)_LIBRARY$")
      target_precompile_headers(${target} REUSE_FROM drill_standard_headers_pic)
    else()
      target_precompile_headers(${target} REUSE_FROM drill_standard_headers)
    endif()
  endforeach()
endfunction()
