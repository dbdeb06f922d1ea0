#pragma once
// A tutor's title as the picture its tool draws and as the word file its drill compiles in.

#include <string>

#include "drillkit/stored_picture.h"
#include "drillkit/tutor.h"

namespace title_art {

// The title drawn in a picture of the size its tutor's profile gives. Throws
// std::runtime_error when the drawing reaches outside that size.
drillkit::StoredPicture draw_title_picture(drillkit::Tutor tutor);

// The word file (title_words.inc): its header, then the built-in list's words twelve a line.
// Throws std::runtime_error as title_list_words does.
std::string title_words_file(drillkit::Tutor tutor, const drillkit::StoredPicture& picture);

}  // namespace title_art
