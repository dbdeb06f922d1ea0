/*
 * Copies the part of a stored picture that the built-in list carries, and refuses a picture that
 * could not be rebuilt from it.
 */
#include "title_list.h"

#include <stdexcept>

namespace title_art {

int first_list_word(const drillkit::TitleLayout& layout) {
  // The 1 skips the width, word 0.
  return 1 + (layout.height_word ? 1 : 0) + layout.zero_words_before;
}

std::vector<std::int16_t> title_list_words(const drillkit::StoredPicture& picture,
                                           const drillkit::TitleLayout& layout) {
  if (layout.height_word && drillkit::picture_size(picture).height != *layout.height_word)
    throw std::runtime_error("the title's height is not the height that load_images sets");
  const int first = first_list_word(layout);
  std::vector<std::int16_t> list(static_cast<std::size_t>(layout.list_words), 0);
  // Word 1, the height, is the list's own first word or else set by load_images.
  const int first_pixel_word = layout.height_word ? 2 : 1;
  for (int word = first_pixel_word; word < static_cast<int>(picture.size()); ++word) {
    // The list's word 0 is picture word `first`: with first = 3, word 5 goes to list[2].
    if (word >= first && word < first + layout.list_words)
      list[word - first] = picture[word];
    else if (picture[word] != 0)
      throw std::runtime_error("the title has ink in words that the built-in list does not carry");
  }
  return list;
}

}  // namespace title_art
