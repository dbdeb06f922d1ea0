#include "title_words_file.h"

#include <stdexcept>
#include <string>

#include "drillkit/screen.h"
#include "drillkit/tutor_profile.h"
#include "title_designs.h"
#include "title_list.h"
#include "word_lines.h"

namespace title_art {

namespace {

drillkit::PictureSize layout_size(const drillkit::TitleLayout& layout) {
  return {layout.x2 - layout.x1 + 1, layout.y2 - layout.y1 + 1};
}

}  // namespace

drillkit::StoredPicture draw_title_picture(drillkit::Tutor tutor) {
  const drillkit::PictureSize size = layout_size(drillkit::tutor_profile(tutor).title);
  drillkit::Screen screen;
  title_design(tutor).draw(screen, size);
  for (int y = 0; y < drillkit::screen_height; ++y)
    for (int x = 0; x < drillkit::screen_width; ++x)
      if (screen.pixel(x, y) != 0 && (x >= size.width || y >= size.height))
        throw std::runtime_error("the title's drawing is larger than its picture");
  return screen.copy_from(0, 0, size.width - 1, size.height - 1);
}

std::string title_words_file(drillkit::Tutor tutor, const drillkit::StoredPicture& picture) {
  const drillkit::TitleLayout& layout = drillkit::tutor_profile(tutor).title;
  const drillkit::PictureSize size = layout_size(layout);
  const int first_word = first_list_word(layout);
  const std::string name{drillkit::tutor_name(tutor)};
  return "// " + name + "'s title picture, " + std::to_string(size.width) + " x " +
         std::to_string(size.height) + ": its words " + std::to_string(first_word) + " to " +
         std::to_string(first_word + layout.list_words - 1) + ". Made by `title_art " + name +
         "`; do not edit.\n// clang-format off\n" +
         artwork::word_lines(title_list_words(picture, layout));
}

}  // namespace title_art
