/*
 * Turns a picture into the fixed-length word list, refusing one that is too long.
 */
#include "title_output.h"

#include <stdexcept>
#include <vector>

#include "word_lines.h"

namespace timesign_title {

std::string title_words_inc(const drillkit::StoredPicture& picture) {
  if (picture.size() > list_values + 1)
    throw std::length_error("the title picture does not fit the built-in list");
  std::vector<std::int16_t> values(list_values, 0);
  // Shifts by one to drop the width: picture word 1 becomes value 0, word 1050 value 1049.
  for (std::size_t i = 1; i < picture.size(); ++i) values[i - 1] = picture[i];
  return "// Made by tools/timesign_title: the title picture's words 1 to 1050.\n" +
         artwork::word_lines(values);
}

}  // namespace timesign_title
