# The listing's and the report's sources, listed once for the desktop build and the browser
# build.
set(students_sources
    ${CMAKE_CURRENT_LIST_DIR}/src/class_list_commands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/class_report.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/html_text.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/listed_text.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/listing_csv.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/listing_damage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/listing_table.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/pin_input.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/secret_input.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/report_html.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/report_words.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/score_cells.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/student_data_commands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/svg_chart.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/time_tally.cpp)
# The program's own units besides main.cpp: its options, the one unit that sees CLI11.
set(students_program_sources ${CMAKE_CURRENT_LIST_DIR}/src/students_options.cpp)
