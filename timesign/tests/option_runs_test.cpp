// Each option driven through whole problems: what the student sees at the end (or where the
// keys run out) and the events, whose times show the pauses (1.5 s) and beeps (0.25 s).

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "timesign_rig.h"

namespace timesign {
namespace {

using testing::TimesignRig;

// Text expected from a given cell onward. A trailing blank in it is compared as well, so it also
// checks that the cell after the words is empty.
struct TextAt {
  int row, column;
  std::string text;
};

// One scripted problem and everything expected afterwards. In a division a is the quotient and b
// the divisor, so -7 and 2 appear as 2)-14. A value in clock_after means that the script must run
// out before the problem ends, and the screen is then checked as it stood at that moment; without
// one the problem must finish. right_count is 1 only for the right quiz answers; the guided cases
// leave it at 0.
struct OptionCase {
  const char* name;
  int option;
  float a, b;
  Operation operation;
  const char* keys;
  std::vector<TextAt> texts;
  std::vector<int> blank_rows;
  bool praise;                                       // row 21 shows a praise line
  std::vector<std::string> events;                   // every event line, in order
  std::optional<double> clock_after = std::nullopt;  // where the keys ran out
  float right_count = 0;
};

constexpr auto mul = Operation::multiply;
constexpr auto div = Operation::divide;

// The clock starts at 36000 and typing takes no time, so a later stamp comes from a pause or a
// beep. With the minus sign left out in guided multiplication, 12 is entered at 36000, the beep
// follows a 1.5 s pause at 36001.5, and the next key comes 0.25 s later at 36001.75. A script that
// finishes also needs a key for the closing continue prompt, hence the two blanks in the full
// demonstrations. In the three-character case, 72 and a backspace leave 7, then - and + fill the
// entry, and the second 72 is logged but not shown.
const OptionCase cases[] = {
    // Demonstration.
    {"demonstration, multiplication, the unsigned fact",
     1,
     -3,
     4,
     mul,
     "",
     {{20, 2, "Multiply: 3 X 4 = 12 "}, {13, 27, "-3 X 4 = "}},
     {19, 21},
     false,
     {},
     36001.5},
    {"demonstration, multiplication, the sign rule",
     1,
     -3,
     4,
     mul,
     "  ",
     {{19, 5, "The signs are different. "},
      {21, 5, "The product is negative. "},
      {13, 27, "-3 X 4 = -12 "}},
     {20},
     false,
     {"36001.500 key {space}", "36001.500 key {space}"}},
    {"demonstration, division",
     1,
     4,
     -3,
     div,
     "  ",
     {{19, 5, "The signs are the same. "},
      {21, 5, "The quotient is positive. "},
      {13, 27, "-3)-12 = 4 "}},
     {20},
     false,
     {"36001.500 key {space}", "36001.500 key {space}"}},
    {"demonstration, division, the unsigned fact",
     1,
     -4,
     -2,
     div,
     "",
     {{20, 2, "Divide: 2)8 = 4 "}, {13, 27, "-2)8 = "}},
     {21},
     false,
     {},
     36001.5},
    {"demonstration, Esc at its prompt",
     1,
     -3,
     4,
     mul,
     "{esc}",
     {{20, 2, "Multiply: 3 X 4 = 12 "}, {13, 27, "-3 X 4 =  "}},
     {19, 21},
     false,
     {"36001.500 key {esc}"}},

    // Guided multiplication.
    {"guided multiplication, both right",
     2,
     3,
     -4,
     mul,
     "12{enter} -12{enter} ",
     {{10, 27, "3 X 4 = 12  "}, {17, 25, "Your answer? "}, {13, 27, "3 X -4 = -12"}},
     {19, 20},
     true,
     {"36000.000 key 1", "36000.000 key 2", "36000.000 key {enter}", "36001.500 key {space}",
      "36001.500 key -", "36001.500 key 1", "36001.500 key 2", "36001.500 key {enter}",
      "36003.000 key {space}"}},
    {"guided multiplication, first wrong",
     2,
     3,
     -4,
     mul,
     "7{enter}",
     {{21, 5, "Sorry, the correct answer is 12. "}, {19, 5, "Multiply: "}, {10, 27, "3 X 4 = 7 "}},
     {20},
     false,
     {"36000.000 key 7", "36000.000 key {enter}"},
     36000.0},
    {"guided multiplication, minus sign left out",
     2,
     3,
     -4,
     mul,
     "7{enter} 12{enter} ",
     {{19, 5, "The correct answer is -12. "},
      {21, 5, "The signs are different. "},
      {10, 27, "3 X 4 = 12  "},
      {13, 27, "3 X -4 = 12 "}},
     {20},
     false,
     {"36000.000 key 7", "36000.000 key {enter}", "36000.000 key {space}", "36000.000 key 1",
      "36000.000 key 2", "36000.000 key {enter}", "36001.500 beep", "36001.750 key {space}"}},
    {"guided multiplication, positive product typed negative: no hint",
     2,
     3,
     4,
     mul,
     "12{enter} -12{enter} ",
     {{19, 5, "The correct answer is 12. "}, {13, 27, "3 X 4 = -12 "}},
     {20, 21},
     false,
     {"36000.000 key 1", "36000.000 key 2", "36000.000 key {enter}", "36001.500 key {space}",
      "36001.500 key -", "36001.500 key 1", "36001.500 key 2", "36001.500 key {enter}",
      "36001.500 key {space}"}},
    {"guided multiplication, lone signs",
     2,
     3,
     -4,
     mul,
     "-{enter} +{enter} ",
     {{19, 5, "The correct answer is -12. "}, {13, 27, "3 X -4 = + "}},
     {20, 21},
     false,
     {"36000.000 key -", "36000.000 key {enter}", "36000.000 key {space}", "36000.000 key +",
      "36000.000 key {enter}", "36000.000 key {space}"}},
    {"guided multiplication, Esc after the first answer",
     2,
     3,
     -4,
     mul,
     "12{enter}{esc}",
     {{10, 27, "3 X 4 = 12 "}, {17, 25, "             "}},
     {19},
     true,
     {"36000.000 key 1", "36000.000 key 2", "36000.000 key {enter}", "36001.500 key {esc}"}},

    // Guided division.
    {"guided division, waiting for the unsigned answer",
     2,
     -4,
     3,
     div,
     "",
     {{20, 2, "Divide: "}, {10, 27, "3)12 = "}, {13, 27, "3)-12 = "}},
     {19, 21},
     false,
     {},
     36001.5},
    {"guided division, right size, wrong sign",
     2,
     -4,
     3,
     div,
     "4{enter} 4{enter} ",
     {{19, 5, "The correct answer is -4. "},
      {21, 5, "The signs are different. "},
      {17, 25, "Your answer? "},
      {10, 27, "3)12 = 4 "},
      {13, 27, "3)-12 = 4 "}},
     {20},
     false,
     {"36001.500 key 4", "36001.500 key {enter}", "36003.000 key {space}", "36003.000 key 4",
      "36003.000 key {enter}", "36004.500 beep", "36004.750 key {space}"}},
    {"guided division, positive quotient typed negative: hint",
     2,
     4,
     3,
     div,
     "4{enter} -4{enter} ",
     {{19, 5, "The correct answer is 4. "}, {21, 5, "The signs are the same. "}},
     {20},
     false,
     {"36001.500 key 4", "36001.500 key {enter}", "36003.000 key {space}", "36003.000 key -",
      "36003.000 key 4", "36003.000 key {enter}", "36004.500 beep", "36004.750 key {space}"}},
    {"guided division, first wrong",
     2,
     -4,
     3,
     div,
     "5{enter}",
     {{21, 2, "Sorry, the correct answer is 4. "}, {10, 27, "3)12 = 5 "}},
     {19, 20},
     false,
     {"36001.500 key 5", "36001.500 key {enter}"},
     36001.5},
    {"guided division, both right",
     2,
     4,
     -3,
     div,
     "4{enter} 4{enter} ",
     {{13, 27, "-3)-12 = 4 "}, {17, 25, "Your answer? "}},
     {19, 20},
     true,
     {"36001.500 key 4", "36001.500 key {enter}", "36003.000 key {space}", "36003.000 key 4",
      "36003.000 key {enter}", "36004.500 key {space}"}},

    // Quiz.
    {"quiz multiplication, right",
     3,
     3,
     -4,
     mul,
     "-12{enter} ",
     {{17, 25, "Your answer: -12"}, {13, 27, "3 X -4 = -12 "}},
     {19, 20},
     true,
     {"36000.000 key -", "36000.000 key 1", "36000.000 key 2", "36000.000 key {enter}",
      "36001.500 key {space}"},
     std::nullopt,
     1},
    {"quiz multiplication, sign wrong",
     3,
     3,
     -4,
     mul,
     "12{enter} ",
     {{19, 10, "The answer is -12. "},
      {21, 10, "The signs are different. "},
      {13, 27, "3 X -4 =  "}},
     {20},
     false,
     {"36000.000 key 1", "36000.000 key 2", "36000.000 key {enter}", "36000.000 key {space}"}},
    {"quiz multiplication, wrong, no replay",
     3,
     3,
     -4,
     mul,
     "7{enter}n ",
     {{19, 10, "The answer is -12. "}, {21, 6, "Shall I show you this one? (Y/N)  "}},
     {20},
     false,
     {"36000.000 key 7", "36000.000 key {enter}", "36000.000 key n", "36000.000 key {space}"}},
    {"quiz multiplication, lone sign, replay",
     3,
     3,
     -4,
     mul,
     "-{enter}y  ",
     {{19, 5, "The signs are different. "},
      {21, 5, "The product is negative. "},
      {13, 27, "3 X -4 = -12 "},
      {17, 25, "Your answer: -  "}},
     {20},
     false,
     {"36000.000 key -", "36000.000 key {enter}", "36000.000 key y", "36001.500 key {space}",
      "36001.500 key {space}"}},
    {"quiz multiplication, replay shows the unsigned fact",
     3,
     3,
     -4,
     mul,
     "7{enter}x?Y",
     {{20, 2, "Multiply: 3 X 4 = 12 "}},
     {19, 21},
     false,
     {"36000.000 key 7", "36000.000 key {enter}", "36000.000 key x", "36000.000 key ?",
      "36000.000 key Y"},
     36001.5},
    {"quiz division, right",
     3,
     4,
     -3,
     div,
     "4{enter} ",
     {{13, 27, "-3)-12 = 4 "}, {17, 25, "Your answer: 4 "}},
     {19, 20},
     true,
     {"36000.000 key 4", "36000.000 key {enter}", "36001.500 key {space}"},
     std::nullopt,
     1},
    {"quiz division, sign wrong",
     3,
     4,
     -3,
     div,
     "-4{enter} ",
     {{19, 10, "The answer is 4. "}, {21, 10, "The signs are the same. "}},
     {20},
     false,
     {"36000.000 key -", "36000.000 key 4", "36000.000 key {enter}", "36000.000 key {space}"}},
    {"quiz division, wrong, no replay",
     3,
     -7,
     2,
     div,
     "9{enter}N ",
     {{19, 10, "The answer is -7. "}, {21, 2, "Shall I show you this one? (Y/N)  "}},
     {20},
     false,
     {"36000.000 key 9", "36000.000 key {enter}", "36000.000 key N", "36000.000 key {space}"}},
    {"quiz division, replay",
     3,
     -7,
     2,
     div,
     "9{enter}y  ",
     {{19, 5, "The signs are different. "},
      {21, 5, "The quotient is negative. "},
      {13, 27, "2)-14 = -7 "}},
     {20},
     false,
     {"36000.000 key 9", "36000.000 key {enter}", "36000.000 key y", "36001.500 key {space}",
      "36001.500 key {space}"}},
    {"quiz, typing stops at three characters",
     3,
     -8,
     -9,
     mul,
     "72{bs}-+72{enter}n ",
     {{17, 25, "Your answer: 7-+"}, {19, 10, "The answer is 72. "}},
     {},
     false,
     {"36000.000 key 7", "36000.000 key 2", "36000.000 key {bs}", "36000.000 key -",
      "36000.000 key +", "36000.000 key 7", "36000.000 key 2", "36000.000 key {enter}",
      "36000.000 key n", "36000.000 key {space}"}},
};

// Runs each case on a rig of its own, so no clock, screen or event carries over. The checks are
// EXPECTs under the case's name, so one failure does not hide the others.
TEST(Options, WholeProblems) {
  for (const OptionCase& c : cases) {
    SCOPED_TRACE(c.name);
    TimesignRig run(c.keys, c.option);
    run.set_problem(c.a, c.b, c.operation);
    const bool finished = run.run_one_problem();
    // A case without clock_after must finish, and one with it must run out of keys; either mix-up
    // fails here, before the screen is compared.
    EXPECT_EQ(finished, !c.clock_after.has_value());
    if (c.clock_after) {
      // Exact comparison works because the expected times are multiples of a quarter second, which
      // a double holds without rounding.
      EXPECT_EQ(run.platform.clock_s(), *c.clock_after);
    }
    // The whole row is printed on a failure, which shows whether the text is wrong or merely
    // stands in another column.
    for (const TextAt& t : c.texts)
      EXPECT_EQ(run.cells(t.row, t.column, static_cast<int>(t.text.size())), t.text)
          << "row " << t.row << ": [" << run.row(t.row) << "]";
    for (int r : c.blank_rows) EXPECT_TRUE(run.row_blank(r)) << r << ": [" << run.row(r) << "]";
    // Row 21 is shared by the praise, the sign sentences and the offer of a demonstration, so the
    // check runs both ways: praise after a miss fails just as its absence after a right answer
    // does.
    EXPECT_EQ(run.shows_praise(), c.praise) << "[" << run.row(21) << "]";
    // Only key and beep lines are kept, so other kinds of event do not matter here. Comparing the
    // whole list fixes their order, number and times.
    EXPECT_EQ(drillkit_testing::event_lines_of(run.machine.events().lines(), {"key", "beep"}),
              c.events);
    // This separates quiz answers from practice: the guided case with both answers right still
    // expects 0.
    EXPECT_EQ(run.lesson.state.right_count, c.right_count);
  }
}

// The underline mark stands under the insertion point in the guided option only.
TEST(Options, UnderlineWhileTypingGuidedButNotInTheQuiz) {
  struct Case {
    int option;
    bool underline;
  };
  for (const Case& c : {Case{2, true}, Case{3, false}}) {
    SCOPED_TRACE(c.option);
    // The single key is typed and then the script runs out with the entry still open, so the
    // screen is caught while the student is typing.
    TimesignRig run("1", c.option);
    run.set_problem(3, 4, Operation::multiply);
    EXPECT_FALSE(run.run_one_problem());
    // Guided: "3 X 4 = " from column 27 on row 10, one digit typed: the mark is under
    // column 36, the first pixel rows below row 10.
    const auto& screen = run.machine.screen();
    // The eight characters of "3 X 4 = " fill columns 27 to 34 and the digit column 35. Column 36
    // starts at x = 35 * 8 = 280, and row 10 ends at y = 79, so the mark begins at y = 80. Its
    // second row of pixels is probed further right, at x = 288.
    EXPECT_EQ(screen.pixel(280, 80), c.underline ? 3 : 0);
    EXPECT_EQ(screen.pixel(288, 81), c.underline ? 3 : 0);
    // This pixel lies under the digit just typed, so a mark left behind when the insertion point
    // moved on would show here.
    EXPECT_EQ(screen.pixel(279, 80), 0);
  }
}

// A right quiz answer goes into the problem before the praise in a multiplication and after
// it in a division: the screen shown while the praise stands tells them apart.
TEST(Options, QuizWritesTheAnswerAndPraisesInTheOperationsOrder) {
  struct Case {
    const char* name;
    float a, b;
    Operation operation;
    const char* keys;
    bool answer_beside_praise;
  };
  // Both problems have right answers without a minus sign, so the only difference under test is
  // the order set for the operation.
  const Case orders[] = {{"multiplication", 3, 4, mul, "12{enter}", true},
                         {"division", 4, 3, div, "4{enter}", false}};
  for (const Case& c : orders) {
    SCOPED_TRACE(c.name);
    TimesignRig run(c.keys, 3);
    run.set_problem(c.a, c.b, c.operation);
    // By then run_quiz has returned, so the final screen is complete, while the platform has kept
    // the screens shown on the way.
    EXPECT_FALSE(run.run_one_problem()) << "the keys run out at the continue prompt";
    const MulDivProblem& problem = run.drill.problem();
    const int length = static_cast<int>(problem.answer_text().size());
    // Takes the first screen with praise in row 21. A later one would not do: a division writes
    // its answer after the praise, so from then on both operations look alike.
    const auto praised =
        std::find_if(run.platform.shown.begin(), run.platform.shown.end(), [&](const auto& shown) {
          return run.is_praise(drillkit_testing::trimmed_row(shown.screen, 21));
        });
    // An ASSERT, because the iterator is dereferenced next and must not be the end.
    ASSERT_NE(praised, run.platform.shown.end()) << "no screen showed the praise";
    // The result of the text comparison is itself compared with the flag. For 4 and 3 in a
    // division the flag is false, so the case passes only while the 4 is not yet in the problem;
    // for the multiplication 12 must already be there.
    EXPECT_EQ(drillkit_testing::cells(praised->screen, 13, problem.answer_column, length) ==
                  problem.answer_text(),
              c.answer_beside_praise);
    // Whatever the order, the answer must stand in the problem at the end.
    EXPECT_EQ(run.cells(13, problem.answer_column, length), problem.answer_text());
  }
}

}  // namespace
}  // namespace timesign
