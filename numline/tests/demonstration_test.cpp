// Option 1: the drill works each problem itself, with continue prompts inside.
#include <gtest/gtest.h>

#include "number_line.h"
#include "numline_rig.h"

namespace {

using namespace numline;
using drillkit_testing::start_clock_s;
using numline_test::DrillRun;
using numline_test::predicted_problems;
using numline_test::seed_where;

int x_of(float value) {
  return number_x(static_cast<int>(value));
}

// Looks at the two ends of the arrow: the tip of the head's outline, 4 pixels above its base at y
// = 100, and the foot of the stem.
bool has_arrow_at(DrillRun& run, int x) {
  return run.pixel(x, 96) == 3 && run.pixel(x, 106) == 2;
}

// The ticks end at y = 94 and the frame starts at y = 112, so what could colour these rows is an
// arrow, whose tip is at y = 96 and whose stem ends at y = 106.
bool nothing_below_ticks(DrillRun& run) {
  for (int y = 95; y <= 106; ++y)
    for (int x = 0; x < drillkit::screen_width; ++x)
      if (run.pixel(x, y) != 0) return false;
  return true;
}

TEST(Demonstration, WorksASubtractionAsAddingTheOppositeWithTwoPromptsInside) {
  // A positive second number makes the move go left, which fixes the direction text and the side
  // of the marker checked below.
  const double seed = seed_where([](const auto& p) { return p[0].number(slot_second) > 0; });
  const AddSubProblem p = predicted_problems(seed, 1)[0];
  const std::string& a = p.text(slot_first);
  const std::string& b = p.text(slot_second);
  // Two spaces answer the two prompts inside the problem, leaving none for the prompt that follows
  // it.
  DrillRun run(1, 1, "  ", seed);
  EXPECT_FALSE(run.run()) << "waits at the continue prompt after the problem";

  const std::string statement = a + " - " + b + " =";
  EXPECT_TRUE(run.holds(16, 24, statement)) << run.cells(16, 1, 40);
  EXPECT_TRUE(run.shows(16, 2, "The answer is " + p.text(slot_difference) + "."));
  const std::string second_line = a + " + " + p.text(slot_negated_second) + " =";
  EXPECT_TRUE(run.holds(18, 24, second_line)) << run.cells(18, 1, 40);
  EXPECT_TRUE(run.shows(18, 33, p.text(slot_difference)));
  EXPECT_TRUE(run.shows(20, 2, "Change the sign of " + b + " and add."));
  EXPECT_TRUE(run.shows(22, 2, "Move " + p.text(slot_negated_second) + ".  (To the left)"));
  EXPECT_EQ(run.cells(19, 1, 19), std::string(19, ' ')) << "the first step was cleared";
  // The lower left corner of the outermost outline: 162 - 3 and 145 + 3.
  EXPECT_EQ(run.pixel(159, 148), 1) << "the taller frame";

  const int x1 = x_of(p.number(slot_first)), x2 = x_of(p.number(slot_difference));
  // The bar runs left from x1 and paints over that half of the marker, so the fill colour survives
  // to the right of x1.
  EXPECT_EQ(run.pixel(x1 + 1, 80), 2) << "marker beside the bar";
  EXPECT_EQ(run.pixel(x2, 80), 1) << "bar reaches the answer";
  EXPECT_EQ(run.pixel(x2 - 1, 80), 0);
  EXPECT_TRUE(has_arrow_at(run, x2));

  // One pause before each of the two prompts inside, one between them.
  EXPECT_EQ(run.key_time(0), 1.5);
  // Each pause takes 1.5 s: one follows the first step, the other the rewritten line; the bar is
  // followed by the prompt without a pause.
  EXPECT_EQ(run.key_time(1), 3.0);
  EXPECT_EQ(run.events_of({"key"}), (std::vector<std::string>{"key {space}", "key {space}"}));
  EXPECT_EQ(run.lesson.state.tries_count, 1);
}

TEST(Demonstration, WorksAnAdditionAsOneMoveAndNamesTheAnswer) {
  // Problem 2 is the first addition of a run, so the seed is chosen by the second predicted
  // problem.
  const double seed = seed_where([](const auto& p) { return p[1].number(slot_second) < 0; }, 2);
  const AddSubProblem p = predicted_problems(seed, 2)[1];
  // Two spaces go to the prompts inside problem 1, one to the prompt after it and one to the
  // prompt inside problem 2.
  DrillRun run(1, 2, "    ", seed);
  EXPECT_FALSE(run.run()) << "waits at the continue prompt after problem 2";

  const std::string statement = p.text(slot_first) + " + " + p.text(slot_second) + " =";
  EXPECT_TRUE(run.holds(16, 24, statement)) << run.cells(16, 1, 40);
  EXPECT_TRUE(run.shows(16, 2, "The answer is " + p.text(slot_sum) + "."));
  EXPECT_TRUE(run.shows(16, 33, p.text(slot_sum)));
  EXPECT_TRUE(run.shows(21, 2, "Move " + p.text(slot_second) + ".  (To the left)"));
  EXPECT_TRUE(run.row_blank(19));
  // The bottom edges of an addition's frame, at y = 136 to 138, run through text row 18, so these
  // cells read as '?' instead of blanks.
  EXPECT_EQ(run.cells(18, 24, 10), std::string(10, '?')) << "no second line over the frame";
  EXPECT_EQ(run.pixel(159, 138), 1);
  EXPECT_EQ(run.pixel(159, 148), 0) << "the lower frame of an addition";
  EXPECT_TRUE(has_arrow_at(run, x_of(p.number(slot_sum))));

  // Problem 2 begins at 3.0 s; its first step pauses before the prompt, its bar before
  // the answer is named.
  EXPECT_EQ(run.key_time(3), 4.5);
  // The 3.0 s of problem 1 plus two pauses of 1.5 s.
  EXPECT_EQ(run.platform.clock_s(), start_clock_s + 6.0);
}

struct EscCase {
  const char* keys;
  int problem_number;  // the problem during which Esc is pressed
  int first_step_row;  // where "I'll plot the first point." still stands
};

void PrintTo(const EscCase& c, std::ostream* out) {
  *out << "keys " << c.keys;
}

class DemonstrationEsc : public testing::TestWithParam<EscCase> {};

// Esc at the first prompt inside a problem must end the whole run with just the point drawn: no
// move text, bar or arrow.
TEST_P(DemonstrationEsc, AfterTheFirstPointStopsAtOnce) {
  const EscCase& c = GetParam();
  const double seed = 36000;
  // The last predicted problem is the one on screen when Esc is pressed.
  const AddSubProblem p = predicted_problems(seed, c.problem_number).back();
  DrillRun run(1, 5, c.keys, seed);
  ASSERT_TRUE(run.run()) << "no further continue prompt";
  EXPECT_EQ(run.lesson.state.tries_count, c.problem_number);
  EXPECT_TRUE(run.shows(c.first_step_row, 2, "I'll plot the first point."));
  EXPECT_TRUE(run.row_blank(21));
  EXPECT_TRUE(run.row_blank(22));
  const int x1 = x_of(p.number(slot_first));
  EXPECT_EQ(run.pixel(x1, 80), 2) << "the point is plotted";
  // The marker's radius is 2 and the shortest bar is 8 pixels long, so 4 pixels to either side
  // lies outside the marker but inside a bar in that direction.
  EXPECT_EQ(run.pixel(x1 - 4, 80), 0) << "no bar";
  EXPECT_EQ(run.pixel(x1 + 4, 80), 0) << "no bar";
  EXPECT_TRUE(nothing_below_ticks(run)) << "no arrow";
}

// In the second case three spaces pass the two prompts inside problem 1 and the one after it, so
// Esc meets the addition, whose first step stands on row 19 instead of 20.
INSTANTIATE_TEST_SUITE_P(SubtractionAndAddition, DemonstrationEsc,
                         testing::Values(EscCase{"{esc}", 1, 20}, EscCase{"   {esc}", 2, 19}));

// The space passes the first prompt and Esc meets the second, when the bar is already drawn; the
// message, the answer on the second line and the arrow must all be absent.
TEST(Demonstration, EscAtTheSecondPromptOfASubtractionNamesNoAnswer) {
  DrillRun run(1, 5, " {esc}", 36000);
  ASSERT_TRUE(run.run());
  // Fourteen cells are the length of "The answer is ", so even the start of that message would be
  // noticed.
  EXPECT_EQ(run.cells(16, 2, 14), std::string(14, ' '));
  EXPECT_EQ(run.cells(18, 33, 3), "   ");
  EXPECT_TRUE(nothing_below_ticks(run));
}

}  // namespace
