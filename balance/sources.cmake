# The drill's sources, listed once for the desktop build and the browser build.
set(balance_sources
    ${CMAKE_CURRENT_LIST_DIR}/src/balance_drill.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/balance_history.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/linear_equation.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/option_demonstrate.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/option_guided.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/option_quiz.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/option_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/problem_screen.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/title_words.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/typed_solution.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/work_box.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/work_steps.cpp)
