// Option 2: the student types every digit, with a second try before the digit is filled in.
#include <gtest/gtest.h>

#include "worth_lesson.h"

namespace {

using worth_test::cells;
using worth_test::problem_of;
using worth_test::WorthLesson;

// The keys typed before the run stops for want of more, and what the screen must show while it
// waits for the next one.
struct StopCase {
  const char* keys;
  std::vector<worth_test::Place> seen;
};

// Where the routine waits after these keys of 5x + 3 with x = 7 (7, then 35, then 38).
const StopCase stops[] = {
    {"", {{21, 3, "Substitute _?_ for the x. "}, {16, 13, "5(_) +  3  = "}}},
    {"7", {{16, 13, "5(7) +  3  = "}, {21, 1, "  Multiply: (5 X 7)  "}, {18, 13, " _ "}}},
    {"73", {{18, 13, " 3_ "}}},
    {"735", {{21, 3, "Now add:  35 + 3 "}, {18, 13, " 35  +  3  = _ "}}},
    {"7353", {{18, 25, " 3_ "}}},
};

// Feeds ever longer beginnings of the right keys 7, 35, 38, so that each run stops at a later
// blank.
TEST(WorthGuided, AsksForEachDigitAtItsPlace) {
  for (const StopCase& c : stops) {
    SCOPED_TRACE(c.keys);
    WorthLesson run(c.keys, 2);
    run.run(problem_of(5, 'x', 3, 7));
    worth_test::expect_places(run.screen(), c.seen);
  }
}

// The beeps count wrong first tries only: in 12 43 11 38 the 7 and the 5 are missed twice and the
// 3 once, which makes 3 beeps from 8 keys.
struct TryCase {
  const char* name;
  worth::SubstitutionProblem problem;
  const char* keys;
  int beeps;
  const char* substitution;  // row 16 from column 13
  const char* computation;   // row 18 from column 13
};

// A wrong first try beeps; the second try, right or wrong, settles the digit silently.
const TryCase tries[] = {
    {"all_right", problem_of(5, 'x', 3, 7), "73538", 0, "5(7) +  3  =", " 35  +  3  = 38 "},
    {"wrong_twice_then_wrong_once", problem_of(5, 'x', 3, 7),
     "12"
     "43"
     "11"
     "38",
     3, "5(7) +  3  =", " 35  +  3  = 38 "},
    {"wrong_at_every_digit", problem_of(5, 'x', 3, 7),
     "11"
     "11"
     "11"
     "11"
     "11",
     5, "5(7) +  3  =", " 35  +  3  = 38 "},
    {"one_digit_product_in_column_14", problem_of(2, 'k', 3, 4),
     "4"
     "9"
     "8"
     "11",
     1, "2(4) +  3  =", " 8   +  3  = 11 "},
};

// Whatever is typed, both lines end up with the right digits, so the expected texts follow from
// the problem and not from the keys.
TEST(WorthGuided, FillsInTheRightDigitAfterTheSecondTryAndAlwaysPraises) {
  for (const TryCase& c : tries) {
    SCOPED_TRACE(c.name);
    WorthLesson run(c.keys, 2);
    run.run(c.problem);
    EXPECT_EQ(run.count_events("beep"), c.beeps);
    // A digit right at once takes one key and a missed one takes two, so five missed digits use up
    // 10 keys.
    EXPECT_EQ(run.count_events("key"), static_cast<int>(std::string(c.keys).size()))
        << "every key was read";
    EXPECT_EQ(cells(run.screen(), 16, 13, 12), c.substitution);
    // A one-digit product is typed in column 14, the first after 13, while the demonstration
    // prints it in column 15.
    EXPECT_EQ(cells(run.screen(), 18, 13, 16), c.computation);
    EXPECT_TRUE(run.is_praise(worth_test::trimmed_row(run.screen(), 21)))
        << worth_test::trimmed_row(run.screen(), 21);
    // This holds even for the case in which every first try is right.
    EXPECT_EQ(run.lesson.state.right_count, 0) << "practice is not scored";
    EXPECT_EQ(run.count_events("tune"), 0);
  }
}

// The keys 7, 3 and 5 take no clock time, so the addition starts at 0 s, and the run stops at the
// first blank of the result.
TEST(WorthGuided, PausesOneSecondBeforeEachPartOfTheAddition) {
  WorthLesson run("735", 2);
  run.run(problem_of(5, 'x', 3, 7));
  // The product 35 ends in column 15; nothing may stand to the right of it before the first pause
  // is over.
  EXPECT_EQ(cells(run.seen_at(0), 18, 16, 4), "    ");
  EXPECT_EQ(cells(run.seen_at(1), 18, 16, 8), "  +  3  ");
  // The equals sign lands in column 24; the blank for the result is in column 26, just outside
  // these cells.
  EXPECT_EQ(cells(run.seen_at(2), 18, 22, 4), "  = ");
  EXPECT_DOUBLE_EQ(run.elapsed_s(), 2);
}

}  // namespace
