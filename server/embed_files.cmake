# Writes OUTPUT: each of FILES (names in FOLDER) as an array of its bytes and one table
# `teacher_page_files` of {name, bytes}, for a program that serves them from memory. FILES
# separates the names by commas.
string(REPLACE "," ";" FILES "${FILES}")
file(WRITE ${OUTPUT} "// Made at build time from ${FOLDER}; do not edit.\n")
set(table "")
set(index 0)
foreach(name IN LISTS FILES)
  file(READ ${FOLDER}/${name} hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  file(APPEND ${OUTPUT} "const unsigned char file_${index}[] = {${bytes}};\n")
  string(APPEND table "    {\"${name}\", {reinterpret_cast<const char*>(file_${index}), sizeof file_${index}}},\n")
  math(EXPR index "${index} + 1")
endforeach()
file(APPEND ${OUTPUT} "const std::array<PageFile, ${index}> teacher_page_files = {{\n${table}}};\n")
