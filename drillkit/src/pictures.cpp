// The tutor's title picture and the screen frame.
#include "drillkit/lesson.h"

namespace drillkit {

void Lesson::load_images() {
  const TitleLayout& layout = profile.title;
  // Only the size words of the copy matter: every later word is filled from the list.
  StoredPicture copy = screen.copy_from(layout.x1, layout.y1, layout.x2, layout.y2);
  StoredPicture& title = handover.title_picture;
  if (title.size() < title_picture_room) title.resize(title_picture_room);
  title[0] = copy[0];
  title[1] = copy[1];
  BuiltInList& list = drill.built_in_list();
  if (layout.list_from_start) list.restore();
  std::size_t word = 1;
  if (layout.height_word) title[word++] = static_cast<std::int16_t>(*layout.height_word);
  for (int i = 0; i < layout.zero_words_before; ++i) title[word++] = 0;
  for (int i = 0; i < layout.list_words; ++i) title[word++] = list.read_number();
  while (word <= static_cast<std::size_t>(layout.words_filled)) title[word++] = 0;
}

void Lesson::draw_frame() {
  screen.copy_to(0, 0, handover.frame_picture, CopyMode::replace);
  clear_from_row(8);
  screen.copy_to(profile.title.place.x, profile.title.place.y, handover.title_picture,
                 profile.title.mode);
}

}  // namespace drillkit
