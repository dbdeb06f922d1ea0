# The drill's sources, listed once for the desktop build and the browser build.
set(numline_sources
    ${CMAKE_CURRENT_LIST_DIR}/src/add_sub_problem.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/drill_texts.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/number_line.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/numline_drill.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/run_demonstration.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/run_guided.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/title_words.cpp)
