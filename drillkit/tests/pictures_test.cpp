#include "lesson_rig.h"

namespace drillkit::testing {
namespace {

// A built-in list like the tutor's: its texts, then `count` words numbered from 1000.
BuiltInList list_of(std::vector<std::string> texts, int count) {
  std::vector<std::int16_t> words;
  for (int i = 0; i < count; ++i) words.push_back(static_cast<std::int16_t>(1000 + i));
  return BuiltInList{std::move(texts), words};
}

TEST(Pictures, LoadImagesLaysOutEachTutorsTitle) {
  struct Case {
    Tutor tutor;
    std::vector<std::string> texts;  // read by the drill's start-up before the title
    int list_words;
    std::int16_t width_bits, height;
    int first_list_word;  // where the list's words land
    int last_list_word;
  };
  const Case cases[] = {
      {Tutor::timesign, {"a", "b", "c", "d", "e", "f"}, 1050, 474, 34, 1, 1050},
      {Tutor::numline, {}, 440, 434, 17, 1, 440},
      {Tutor::worth, {"x", "y", "z"}, 552, 432, 31, 110, 661},
      {Tutor::balance, {}, 547, 446, 26, 87, 633},
  };
  for (const auto& c : cases) {
    LessonRig rig{c.tutor};
    rig.drill.list = list_of(c.texts, c.list_words);
    for (std::size_t i = 0; i < c.texts.size(); ++i) rig.drill.list.read_text();
    rig.record.title_picture.assign(title_picture_room, 7);
    rig.lesson.load_images();
    const StoredPicture& title = rig.record.title_picture;
    std::string name{tutor_name(c.tutor)};
    EXPECT_EQ(title[0], c.width_bits) << name;
    if (c.first_list_word > 1) {
      EXPECT_EQ(title[1], c.height) << name;
      for (int w = 2; w < c.first_list_word; ++w) ASSERT_EQ(title[w], 0) << name << " word " << w;
    }
    for (int w = c.first_list_word; w <= c.last_list_word; ++w)
      ASSERT_EQ(title[w], 1000 + w - c.first_list_word) << name << " word " << w;
    int last_filled = c.tutor == Tutor::timesign ? 1050 : 1100;
    for (int w = c.last_list_word + 1; w <= last_filled; ++w)
      ASSERT_EQ(title[w], 0) << name << " word " << w;
    EXPECT_EQ(title[last_filled + 1], 7) << name << ": written past the title's last word";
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
