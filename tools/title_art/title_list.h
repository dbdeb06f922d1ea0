#pragma once
// A title picture cut into the words of the tutor's built-in list, as its profile's title
// layout says load_images puts them back.

#include <cstdint>
#include <vector>

#include "drillkit/stored_picture.h"
#include "drillkit/tutor_profile.h"

namespace title_art {

// The picture word that the list's first word becomes: after the width word, the height word
// when the layout supplies it, and the layout's zero words.
int first_list_word(const drillkit::TitleLayout& layout);

// The list's words: the picture's words from first_list_word on, zeros after the picture's
// last. Throws std::runtime_error when the picture's height is not the height word the layout
// supplies, or when the picture has ink in words that load_images fills with zeros.
std::vector<std::int16_t> title_list_words(const drillkit::StoredPicture& picture,
                                           const drillkit::TitleLayout& layout);

}  // namespace title_art
