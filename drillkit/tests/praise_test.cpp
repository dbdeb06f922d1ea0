/*
 * Checks what a right answer brings the student: the count, the praise line, the rows cleared for
 * it and the time it takes, for each tutor and option listed. The praise is drawn at random, so
 * the tests seed a second generator like the lesson's own and work out from its draw which line
 * must appear. That twin has to be drawn from exactly as often as the lesson draws, or the two
 * fall out of step.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "test_drill.h"

namespace drillkit::testing {
namespace {

// The praise line that the random draw r picks, as the student should see it.
std::string expected_praise(const HandOver& record, float r) {
  // A draw from 0 up to but not including 1 gives an entry from 1 to 6: 0.5 gives floor(3) + 1 =
  // 4, and 0.99 gives floor(5.94) + 1 = 6.
  int i = static_cast<int>(std::floor(6 * r)) + 1;
  return i == 6 ? record.praise_words[6] : record.praise_words[i] + ", " + record.first_name + "!";
}

std::string centered(const std::string& text) {
  // Ten characters start at column 21 - 5 = 16, after 15 blanks. The text may have at most 41
  // characters, or the column would fall below 1.
  int column = 21 - static_cast<int>(text.size()) / 2;
  return std::string(static_cast<std::size_t>(column - 1), ' ') + text;
}

TEST(Praise, CountsOnlyInTheScoredOptionsOfEachTutor) {
  struct Case {
    Tutor tutor;
    int option;
    float counted;
  };
  const Case cases[] = {{Tutor::timesign, 1, 0}, {Tutor::timesign, 2, 0}, {Tutor::timesign, 3, 1},
                        {Tutor::numline, 2, 0},  {Tutor::numline, 3, 1},  {Tutor::worth, 2, 0},
                        {Tutor::worth, 3, 1},    {Tutor::worth, 4, 1},    {Tutor::balance, 3, 1},
                        {Tutor::balance, 4, 1}};
  for (const auto& c : cases) {
    LessonRig rig{c.tutor};
    rig.lesson.state.option = c.option;
    rig.lesson.praise_student();
    EXPECT_EQ(rig.lesson.state.right_count, c.counted)
        << tutor_name(c.tutor) << " option " << c.option;
  }
}

TEST(Praise, ShowsTheDrawnWordCentredOnTheTutorsRowAfterClearing) {
  struct Case {
    Tutor tutor;
    int option;
    int cleared_from;
    int praise_row;
    double pause_s;
  };
  const Case cases[] = {{Tutor::timesign, 3, 19, 21, 1.5},
                        {Tutor::numline, 1, 20, 21, 0},
                        {Tutor::worth, 3, 21, 21, 0},
                        {Tutor::worth, 4, 21, 18, 0},
                        {Tutor::balance, 1, 21, 21, 0}};
  for (const auto& c : cases) {
    LessonRig rig{c.tutor};
    // A mark in column 1 of each row shows afterwards which rows were cleared.
    for (int row = 17; row <= 22; ++row) {
      rig.machine.screen().locate(row, 1);
      rig.machine.screen().print("#");
    }
    rig.machine.random().seed(12.5);
    Random twin;
    twin.seed(12.5);
    std::string praise = expected_praise(rig.record, twin.next());
    rig.lesson.state.option = c.option;
    rig.lesson.praise_student();
    std::string label = std::string(tutor_name(c.tutor)) + " option " + std::to_string(c.option);
    // Worth's option 4 praises on row 18 but clears only from row 21, so the mark survives there
    // and takes the place of the first blank of the centred line.
    EXPECT_EQ(rig.trimmed_row(c.praise_row),
              c.praise_row >= c.cleared_from ? centered(praise) : "#" + centered(praise).substr(1))
        << label;
    for (int row = 17; row <= 22; ++row) {
      if (row == c.praise_row) continue;
      EXPECT_EQ(rig.trimmed_row(row), row < c.cleared_from ? "#" : "") << label << " row " << row;
    }
    // The rig's clock starts at 36000 seconds, so any excess is the pause made by the praise.
    EXPECT_DOUBLE_EQ(rig.machine.clock_s(), 36000 + c.pause_s) << label;
  }
}

TEST(Praise, TheSixthWordStandsAloneAndTheFirstCarriesTheName) {
  // Find seeds whose first draw picks entry 6 and entry 1.
  for (int wanted : {1, 6}) {
    // Each seed is tried on a fresh generator, because only the first draw after seeding decides
    // the entry.
    double seed = 0;
    for (;; seed += 1) {
      Random probe;
      probe.seed(seed);
      if (static_cast<int>(std::floor(6 * probe.next())) + 1 == wanted) break;
    }
    LessonRig rig{Tutor::numline};
    rig.machine.random().seed(seed);
    rig.lesson.state.option = 3;
    rig.lesson.praise_student();
    std::string expected =
        wanted == 6 ? rig.record.praise_words[6] : rig.record.praise_words[1] + ", Ann!";
    EXPECT_EQ(rig.trimmed_row(21), centered(expected));
  }
}

TEST(Praise, BalanceOption4PraisesEveryThirdRightAnswerButDrawsEachTime) {
  LessonRig rig{Tutor::balance};
  rig.machine.random().seed(3);
  Random twin;
  twin.seed(3);
  rig.lesson.state.option = 4;
  for (int answer = 1; answer <= 3; ++answer) {
    // The twin draws on every answer, also on the first two, which show nothing. Were the lesson
    // to draw only when it praises, the third line would come from the wrong draw.
    float r = twin.next();
    rig.lesson.praise_student();
    EXPECT_EQ(rig.lesson.state.right_count, static_cast<float>(answer));
    EXPECT_EQ(rig.trimmed_row(21), answer < 3 ? "" : centered(expected_praise(rig.record, r)))
        << "answer " << answer;
  }
}

TEST(Praise, Tunes) {
  LessonRig rig{Tutor::worth};
  rig.lesson.miss_tune();
  rig.lesson.step_tune();
  // Both events carry the starting time: playing a tune does not move the clock.
  EXPECT_EQ(rig.machine.events().lines(),
            (std::vector<std::string>{"36000.000 tune mb L15 n45n15n15",
                                      "36000.000 tune mb l35 n45n40"}));
}

}  // namespace
}  // namespace drillkit::testing
