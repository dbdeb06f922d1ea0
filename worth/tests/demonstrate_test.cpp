// Option 1: the program works the problem while the student watches.
#include <gtest/gtest.h>

#include "worth_lesson.h"

namespace {

using worth_test::cells;
using worth_test::problem_of;
using worth_test::start_clock_s;
using worth_test::WorthLesson;

// A stretch of the screen at one moment. The text is compared over its full length, so its
// trailing blanks state that those cells are empty.
struct Seen {
  double after_s;  // since the routine started
  int row, column;
  const char* text;
};

// The checkpoints count from the start of the routine, not from each other: 2, 4, 6, 8 and 9 s are
// the sums of the pauses so far.
struct DemonstrationCase {
  const char* name;
  worth::SubstitutionProblem problem;
  std::vector<Seen> seen;
  const char* computation;  // row 18 from column 13 at the end
};

// Pauses of 2 s, one more of 2 s after the substitution, then 1 s before each part of the
// addition.
const DemonstrationCase cases[] = {
    {"two_digit_product",
     problem_of(5, 'x', 3, 7),
     {{0, 21, 3, "Substitute 7 for the x: "},
      {0, 16, 13, "             "},
      {2, 16, 13, "5(7) +  3  = "},
      {4, 16, 13, "5(7) +  3  = "},
      {6, 21, 1, "  Multiply, then add: (5 X 7) + 3. "},
      {8, 18, 13, " 35 "},
      {9, 18, 13, " 35  +  3 "}},
     " 35  +  3  = 38 "},
    {"one_digit_product_ends_in_column_15",
     problem_of(2, 'k', 3, 4),
     {{0, 21, 3, "Substitute 4 for the k: "},
      {6, 21, 3, "Multiply, then add: (2 X 4) + 3. "},
      {8, 18, 13, "  8 "}},
     "  8  +  3  = 11 "},
};

TEST(WorthDemonstrate, ShowsEachStepInTurn) {
  for (const DemonstrationCase& c : cases) {
    SCOPED_TRACE(c.name);
    WorthLesson run("", 1);
    run.run(c.problem);
    for (const Seen& seen : c.seen) {
      // seen_at gives the screen as it stood at that time, so one finished run serves all the
      // checkpoints.
      EXPECT_EQ(cells(run.seen_at(seen.after_s), seen.row, seen.column,
                      static_cast<int>(std::string(seen.text).size())),
                seen.text)
          << "after " << seen.after_s << " s";
    }
    EXPECT_EQ(cells(run.screen(), 18, 13, 16), c.computation);
    // Four pauses of 2 s and two of 1 s make 10 s; the printing and speaking in between add
    // nothing to the clock.
    EXPECT_DOUBLE_EQ(run.machine.clock_s(), start_clock_s + 10);
    EXPECT_TRUE(run.events().empty()) << "nothing typed, played or beeped";
    EXPECT_EQ(run.lesson.state.right_count, 0);
  }
}

// Sets the held length by hand, as a right answer in option 4 would leave it, and expects the
// demonstration to use it just once.
TEST(WorthDemonstrate, TakesAShortLengthLeftByTheAnswerTestForItsFirstPause) {
  WorthLesson run("", 1);
  run.lesson.hold_next_pause(1);
  run.run(problem_of(5, 'x', 3, 7));
  EXPECT_EQ(cells(run.seen_at(1), 16, 13, 4), "5(7)");
  // The first pause takes 1 s instead of 2 and the other five keep their length: 10 - 1 = 9.
  EXPECT_DOUBLE_EQ(run.machine.clock_s(), start_clock_s + 9);
}

}  // namespace
