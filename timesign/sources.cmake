# The drill's sources, listed once for the desktop build and the browser build.
set(timesign_sources
    ${CMAKE_CURRENT_LIST_DIR}/src/answer_entry.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/drill_figures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/mul_div_problem.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/operation_steps.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/run_demonstration.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/run_guided.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/run_quiz.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/spoken_problem.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/timesign_drill.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/title_words.cpp)
