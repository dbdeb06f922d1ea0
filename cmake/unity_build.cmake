# In a unity build (-DCMAKE_UNITY_BUILD=ON, as ./run.sh and ./test.sh configure build/) CMake
# compiles a target's units in batches of eight, each batch as one unit: the headers they share
# are parsed and the templates they use are instantiated once a batch rather than once a unit,
# which takes about a third off a newcomer's first build. The tests still compile unit by unit: each
# test file keeps its own table of cases and helpers under the same few names (`cases`, `seed`),
# which would clash in one unit. A build without it (the sanitized build in CI, a developer's
# own) still checks that every unit includes what it uses.

include(${CMAKE_CURRENT_LIST_DIR}/project_targets.cmake)

# GCC takes a unit's file included into a batch for a header, and warns of a class defined there
# that holds a type of the file's anonymous namespace (which in a header shared by units would
# break the one-definition rule); in a batch each file is still defined once, so that warning
# is off.
if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-Wno-subobject-linkage)
endif()

# Whether a source of TARGET lies in a tests folder of the project, into OUT.
function(drill_has_test_sources target out)
  get_target_property(folder ${target} SOURCE_DIR)
  get_target_property(sources ${target} SOURCES)
  set(found FALSE)
  foreach(source IN LISTS sources)
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${folder})
    cmake_path(RELATIVE_PATH source BASE_DIRECTORY ${PROJECT_SOURCE_DIR})
    if(source MATCHES "(^|/)tests/")
      set(found TRUE)
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(drill_compile_tests_unit_by_unit)
  drill_targets_below(${PROJECT_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
      continue()
    endif()
    drill_has_test_sources(${target} tests)
    if(tests)
      set_target_properties(${target} PROPERTIES UNITY_BUILD OFF)
    endif()
  endforeach()
endfunction()
