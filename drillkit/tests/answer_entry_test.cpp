/*
 * Plays scripted keys into a lesson's answer field and checks the returned text, the screen row
 * and the underline's pixels. Each test places the cursor first, because the field starts there,
 * and then calls enter_signed_number. A script without a final {enter} ends in ProgramEnd when its
 * keys run out, which leaves the screen in the middle of the entry for the pixel checks. Cells are
 * 8 by 8 pixels and rows and columns count from 1, so the cell at row 13, column 33 starts at x =
 * 256 and the line just below it is y = 104.
 */
#include <gtest/gtest.h>

#include "test_drill.h"

namespace drillkit::testing {
namespace {

struct EntryCase {
  std::string_view keys;
  std::string_view allowed;
  std::size_t max_length;
  std::string result;
  std::string on_screen;  // row 10 from column 5, trailing blanks cut
};

TEST(AnswerEntry, AcceptsTheAllowedKeysUpToTheMaximumAndEditsWithTheDeleteKeys) {
  const std::string_view drill_set = "-+0123456789";
  // With room for three, 1234 loses its 4; {bs} then takes the 3 and 5 makes 125. {left} and {del}
  // delete the last character just as {bs} does, so 12{left}3 gives 13. On an empty text the
  // delete keys and {enter} do nothing, and the entry goes on.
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
    rig.machine.screen().locate(10, 5);
    const AnswerField field{.allowed_characters = c.allowed,
                            .max_length = c.max_length,
                            .underline = Underline::off,
                            .place = {}};
    EXPECT_EQ(rig.lesson.enter_signed_number(field), c.result) << c.keys;
    // The four blanks are columns 1 to 4, left of the field.
    EXPECT_EQ(rig.trimmed_row(10), "    " + c.on_screen) << c.keys;
    EXPECT_EQ(rig.count_events("beep"), 0) << c.keys;
  }
}

// The underline box under the insertion point: (x, y) to (x + 8, y + 1).
bool underline_at(const Screen& screen, int x, int y) {
  // Both loops include their end, so the box is 9 pixels wide, one more than a cell, and 2 high.
  for (int dy = 0; dy <= 1; ++dy)
    for (int dx = 0; dx <= 8; ++dx)
      if (screen.pixel(x + dx, y + dy) != 3) return false;
  return true;
}

// The drills' field with the underline under the cell where the cursor stands.
AnswerField underlined_field_at(Lesson& lesson) {
  return {.allowed_characters = "-+0123456789",
          .max_length = 3,
          .underline = Underline::on,
          .place = lesson.save_cursor()};
}

TEST(AnswerEntry, TheUnderlineStartsUnderTheCursorsCellAndStaysThereOnAnEmptyText) {
  for (std::string_view keys : {"", "{bs}{del}{left}"}) {
    LessonRig rig{Tutor::timesign, keys};
    rig.machine.screen().locate(13, 33);
    EXPECT_THROW(rig.lesson.enter_signed_number(underlined_field_at(rig.lesson)), ProgramEnd);
    EXPECT_TRUE(underline_at(rig.machine.screen(), 256, 104)) << keys;
    // The pixel just left of the box must be blank, or the underline would have moved back past
    // the field's start.
    EXPECT_EQ(rig.machine.screen().pixel(255, 104), 0) << keys;
  }
}

TEST(AnswerEntry, TheUnderlineFollowsTheInsertionPointAndGoesAtTheEnd) {
  LessonRig rig{Tutor::timesign, "12{bs}"};
  Lesson& lesson = rig.lesson;
  Screen& screen = rig.machine.screen();
  screen.locate(13, 33);
  EXPECT_THROW(lesson.enter_signed_number(underlined_field_at(lesson)),
               ProgramEnd);  // stops when the keys run out
  // Two typed, one deleted: the underline stands under the second column.
  EXPECT_TRUE(underline_at(screen, 264, 104));
  // With one character left, the box starts at 256 + 8 = 264 and ends at 272. The pixels at 256
  // and 273 show that the old position was erased and that nothing reaches further right.
  EXPECT_EQ(screen.pixel(256, 104), 0);
  EXPECT_EQ(screen.pixel(273, 104), 0);
  // substr counts from 0, so 32 is column 33; the deleted 2 must be a blank again.
  EXPECT_EQ(rig.row(13).substr(32, 2), "1 ");
}

TEST(AnswerEntry, TheUnderlineStaysOnAnEmptyTextAndIsHiddenOnReturn) {
  LessonRig rig{Tutor::timesign, "{bs}{del}7{enter}"};
  Lesson& lesson = rig.lesson;
  rig.machine.screen().locate(17, 38);
  EXPECT_EQ(lesson.enter_signed_number(underlined_field_at(lesson)), "7");
  // Column 38 starts at x = 296 and the 7 moves the underline on to 304, so this span covers both
  // places it has stood, with a margin on each side.
  for (int x = 290; x < 320; ++x) EXPECT_EQ(rig.machine.screen().pixel(x, 136), 0) << x;
}

TEST(AnswerEntry, WithoutTheUnderlineNothingIsDrawnBelowTheText) {
  LessonRig rig{Tutor::numline, "5{enter}"};
  rig.machine.screen().locate(10, 5);
  AnswerField field = underlined_field_at(rig.lesson);
  field.underline = Underline::off;
  EXPECT_EQ(rig.lesson.enter_signed_number(field), "5");
  // The field still carries a place, but with the underline off the line below its three cells, x
  // = 32 to 55, must stay blank.
  for (int x = 32; x < 56; ++x) EXPECT_EQ(rig.machine.screen().pixel(x, 80), 0) << x;
}

}  // namespace
}  // namespace drillkit::testing
