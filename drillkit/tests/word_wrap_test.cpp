/*
 * Prints wrapped text through a lesson on the test rig and reads the rows back from its screen.
 * One test compares the rows and the returned next row over a table of texts; the other follows a
 * word that cannot be broken to the ProgramEnd it throws.
 */
#include <gtest/gtest.h>

#include "test_drill.h"

namespace drillkit::testing {
namespace {

// Columns count from 1, so column 5 puts four blanks before the text.
struct WrapCase {
  std::string_view text;
  int width;
  int column;
  std::vector<std::string> rows;  // rows 13 on, as the student sees them (trailing blanks cut)
};

TEST(WordWrap, BreaksAtTheLastBlankOrHyphenWithinTheWidth) {
  // In the first text "Ann." ends at 32 and both blanks after it fit within 34. With "Anne." only
  // one fits, so the other opens the next row and "That's" stands one column further in.
  const WrapCase cases[] = {
      {"You got 4 right in 5 tries, Ann.  That's 80%.",
       34,
       5,
       {"    You got 4 right in 5 tries, Ann.", "    That's 80%."}},
      {"You got 4 right in 5 tries, Anne.  That's 80%.",
       34,
       5,
       {"    You got 4 right in 5 tries, Anne.", "     That's 80%."}},
      {"You got 10 right in 10 tries, Mary-Ann.  That's 100%.",
       36,
       4,
       {"   You got 10 right in 10 tries, Mary-", "   Ann.  That's 100%."}},
      // Exactly the width: still broken at its last blank.
      {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa bbb",
       34,
       5,
       {"    aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "    bbb"}},
      {"short", 34, 5, {"    short"}},
  };
  for (const auto& c : cases) {
    // A new rig for each case, or rows left by a longer text would spoil the check for an empty
    // row below.
    LessonRig rig{Tutor::numline};
    const int next_row = rig.lesson.print_wrapped(c.text, 13, c.column, c.width);
    for (std::size_t i = 0; i < c.rows.size(); ++i)
      EXPECT_EQ(rig.trimmed_row(13 + static_cast<int>(i)), c.rows[i]) << c.text;
    EXPECT_EQ(next_row, 13 + static_cast<int>(c.rows.size())) << c.text;
    EXPECT_EQ(rig.trimmed_row(13 + static_cast<int>(c.rows.size())), "") << c.text;
  }
}

TEST(WordWrap, AWordLongerThanTheLineStopsWithAMessageBelow) {
  LessonRig rig{Tutor::timesign};
  // The 40 letters and the full stop make 41 characters without a blank or hyphen, more than the
  // width of 34.
  const std::string text = "You got 1 right in 1 tries, " + std::string(40, 'X') + ".";
  try {
    rig.lesson.print_wrapped(text, 13, 5, 34);
    FAIL() << "print_wrapped returned";
  } catch (const ProgramEnd& stop) {
    EXPECT_EQ(stop.kind, EndKind::stop_message);
    EXPECT_EQ(stop.argument, "WORD TOO LONG");
  }
  // What comes before the long word is already on the screen when the program stops.
  EXPECT_EQ(rig.trimmed_row(13), "    You got 1 right in 1 tries,");
  EXPECT_EQ(rig.trimmed_row(15), "WORD TOO LONG");
  EXPECT_EQ(rig.count_events("beep"), 1);
  EXPECT_EQ(rig.machine.events().lines().back(), "36000.250 message WORD TOO LONG");
}

}  // namespace
}  // namespace drillkit::testing
