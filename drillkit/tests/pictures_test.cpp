#include <gtest/gtest.h>

#include "test_drill.h"

namespace drillkit::testing {
namespace {

// A built-in list like the tutor's: its texts, then `count` words numbered from 1000.
BuiltInList list_of(std::vector<std::string> texts, int count) {
  std::vector<std::int16_t> words;
  for (int i = 0; i < count; ++i) words.push_back(static_cast<std::int16_t>(1000 + i));
  return BuiltInList{std::move(texts), words};
}

// Each tutor's list, read after the drill's own texts, lands in the words its profile's
// layout gives: the size of the rectangle, the height word and the zero words it supplies,
// the list's words, zeros up to the last word filled, and nothing written after it.
TEST(Pictures, LoadImagesLaysOutEachTutorsTitle) {
  struct Case {
    Tutor tutor;
    std::vector<std::string> texts;  // read by the drill's start-up before the title
  };
  const Case cases[] = {
      {Tutor::timesign, {"a", "b", "c", "d", "e", "f"}},
      {Tutor::numline, {}},
      {Tutor::worth, {"x", "y", "z"}},
      {Tutor::balance, {}},
  };
  for (const auto& c : cases) {
    const TitleLayout& layout = tutor_profile(c.tutor).title;
    LessonRig rig{c.tutor};
    rig.drill.list = list_of(c.texts, layout.list_words);
    for (std::size_t i = 0; i < c.texts.size(); ++i) rig.drill.list.read_text();
    rig.record.title_picture.assign(title_picture_room, 7);
    rig.lesson.load_images();
    const StoredPicture& title = rig.record.title_picture;
    std::string name{tutor_name(c.tutor)};
    const PictureSize size{layout.x2 - layout.x1 + 1, layout.y2 - layout.y1 + 1};
    EXPECT_EQ(title[0], 2 * size.width) << name;
    // Every word of the picture is filled, within the record's room.
    EXPECT_GE(layout.words_filled + 1, picture_word_count(size)) << name;
    EXPECT_LT(layout.words_filled, title_picture_room) << name;
    int word = 1;
    if (layout.height_word) {
      EXPECT_EQ(*layout.height_word, size.height) << name;
      EXPECT_EQ(title[word++], size.height) << name;
    }
    for (int i = 0; i < layout.zero_words_before; ++i, ++word)
      ASSERT_EQ(title[word], 0) << name << " word " << word;
    for (int i = 0; i < layout.list_words; ++i, ++word)
      ASSERT_EQ(title[word], 1000 + i) << name << " word " << word;
    for (; word <= layout.words_filled; ++word)
      ASSERT_EQ(title[word], 0) << name << " word " << word;
    EXPECT_EQ(title[word], 7) << name << ": written past the title's last word";
  }
}

TEST(Pictures, DrawFrameTwiceLeavesTheSameScreenAsOnce) {
  for (Tutor tutor : all_tutors) {
    LessonRig rig{tutor};
    rig.machine.screen().line(0, 0, 319, 199, 2, Shape::filled);
    rig.lesson.draw_frame();
    Pixels once = rig.machine.screen().pixels();
    rig.lesson.draw_frame();
    EXPECT_EQ(rig.machine.screen().pixels(), once) << tutor_name(tutor);
    // The frame is the record's picture at the top; below row 7 only the title may show.
    EXPECT_EQ(rig.machine.screen().pixel(0, 199), 0) << tutor_name(tutor);
  }
}

TEST(Pictures, DrawFrameShowsTheTitleWhereTheTutorPutsIt) {
  struct Case {
    Tutor tutor;
    int x, y;
  };
  for (auto [tutor, x, y] : {Case{Tutor::timesign, 40, 65}, Case{Tutor::numline, 55, 65},
                             Case{Tutor::worth, 55, 60}, Case{Tutor::balance, 55, 65}}) {
    LessonRig rig{tutor};
    // A one-pixel title of colour 2.
    rig.record.title_picture.assign(title_picture_room, 0);
    rig.record.title_picture[0] = 2;
    rig.record.title_picture[1] = 1;
    rig.record.title_picture[2] = static_cast<std::int16_t>(0x80);
    rig.lesson.draw_frame();
    EXPECT_EQ(rig.machine.screen().pixel(x, y), 2) << tutor_name(tutor);
    EXPECT_EQ(rig.machine.screen().pixel(x + 1, y), 0) << tutor_name(tutor);
  }
}

}  // namespace
}  // namespace drillkit::testing
