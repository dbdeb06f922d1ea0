#include "lesson_rig.h"

namespace drillkit::testing {
namespace {

struct EntryCase {
  std::string_view keys;
  std::string allowed;
  int max_length;
  std::string result;
  std::string on_screen;  // row 10 from column 5, trailing blanks cut
};

TEST(AnswerEntry, AcceptsTheAllowedKeysUpToTheMaximumAndEditsWithTheDeleteKeys) {
  const std::string drill_set = "-+0123456789";
  const EntryCase cases[] = {
      {"1234{enter}", drill_set, 3, "123", "123"},
      {"1234{bs}5{enter}", drill_set, 3, "125", "125"},
      {"12{left}3{enter}", drill_set, 3, "13", "13"},
      {"12{del}{del}{del}7{enter}", drill_set, 3, "7", "7"},
      {"{enter}{bs}{left}-{enter}", drill_set, 3, "-", "-"},
      {"a .x5{enter}", drill_set, 3, "5", "5"},
      {"{up}{ext:45}{enter}", drill_set, 3, "-", "-"},  // judged by the scan code
      {"{up}i{enter}", "", 3, "Hi", "Hi"},              // the default set takes letters
      {"A'z-:{enter}", "", 5, "A'z-:", "A'z-:"},
      {"!{tab}*{enter}Q{enter}", "", 3, "Q", "Q"},
      {"12{enter}", drill_set, 1, "1", "1"},
  };
  for (const auto& c : cases) {
    LessonRig rig{Tutor::numline, c.keys};
    rig.lesson.state.allowed_characters = c.allowed;
    rig.lesson.state.max_length = c.max_length;
    rig.machine.screen().locate(10, 5);
    EXPECT_EQ(rig.lesson.enter_signed_number(), c.result) << c.keys;
    EXPECT_EQ(rig.trimmed_row(10), "    " + c.on_screen) << c.keys;
    EXPECT_EQ(rig.count_events("beep"), 0) << c.keys;
  }
}

// The underline box under the insertion point: (x, y) to (x + 8, y + 1).
bool underline_at(const Screen& screen, int x, int y) {
  for (int dy = 0; dy <= 1; ++dy)
    for (int dx = 0; dx <= 8; ++dx)
      if (screen.pixel(x + dx, y + dy) != 3) return false;
  return true;
}

TEST(AnswerEntry, TheUnderlineFollowsTheInsertionPointAndGoesAtTheEnd) {
  LessonRig rig{Tutor::timesign, "12{bs}"};
  Lesson& lesson = rig.lesson;
  Screen& screen = rig.machine.screen();
  lesson.state.underline_on = true;
  screen.locate(13, 33);
  lesson.save_cursor();
  lesson.show_underline_cursor();
  EXPECT_TRUE(underline_at(screen, 256, 104));
  EXPECT_THROW(lesson.enter_signed_number(), ProgramEnd);  // stops when the keys run out
  // Two typed, one deleted: the underline stands under the second column.
  EXPECT_EQ(lesson.state.saved_x, 264);
  EXPECT_TRUE(underline_at(screen, 264, 104));
  EXPECT_EQ(screen.pixel(256, 104), 0);
  EXPECT_EQ(screen.pixel(273, 104), 0);
  EXPECT_EQ(rig.row(13).substr(32, 2), "1 ");
}

TEST(AnswerEntry, TheUnderlineStaysOnAnEmptyTextAndIsHiddenOnReturn) {
  LessonRig rig{Tutor::timesign, "{bs}{del}7{enter}"};
  Lesson& lesson = rig.lesson;
  lesson.state.underline_on = true;
  rig.machine.screen().locate(17, 38);
  lesson.save_cursor();
  lesson.show_underline_cursor();
  EXPECT_EQ(lesson.enter_signed_number(), "7");
  for (int x = 290; x < 320; ++x) EXPECT_EQ(rig.machine.screen().pixel(x, 136), 0) << x;
  EXPECT_EQ(lesson.state.saved_x, 304);
}

TEST(AnswerEntry, WithoutTheUnderlineNothingIsDrawnBelowTheText) {
  LessonRig rig{Tutor::numline, "5{enter}"};
  rig.machine.screen().locate(10, 5);
  rig.lesson.save_cursor();
  rig.lesson.show_underline_cursor();
  EXPECT_EQ(rig.lesson.enter_signed_number(), "5");
  for (int x = 32; x < 56; ++x) EXPECT_EQ(rig.machine.screen().pixel(x, 80), 0) << x;
}

}  // namespace
}  // namespace drillkit::testing
