# The drill's sources, listed once for the desktop build and the browser build.
set(worth_sources
    ${CMAKE_CURRENT_LIST_DIR}/src/diagnosis_texts.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/problem_screen.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/substitution_problem.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/title_words.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/working_steps.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/worth_answer_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/worth_demonstrate.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/worth_drill.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/worth_guided.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/worth_history.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/worth_step_test.cpp)
