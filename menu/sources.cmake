# The launcher's sources, listed once for the desktop build and the browser build.
set(menu_sources
    ${CMAKE_CURRENT_LIST_DIR}/src/launcher.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/name_entry.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/name_field.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/name_picker.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/offered_list.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/pick_name.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/pin_entry.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/pin_field.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/tutor_list.cpp)
