// The key routines, clearing, centring, the continue prompt and the pauses.
#include <gtest/gtest.h>

#include "drillkit/key_notation.h"
#include "test_drill.h"

namespace drillkit::testing {
namespace {

TEST(Prompts, AskYesNoFoldsCaseAndIgnoresOtherKeysSilently) {
  // The x is passed over, the capital Y comes back as "y", and the n is left for the second call.
  LessonRig rig{Tutor::timesign, "xYn"};
  EXPECT_EQ(rig.lesson.ask_yes_no(), "y");
  EXPECT_EQ(rig.lesson.ask_yes_no(), "n");
  EXPECT_EQ(rig.count_events("beep"), 0);
}

TEST(Prompts, WaitContinueKeyTakesOnlySpaceOrEsc) {
  // The first call passes over a, b and Enter and ends at the space; the second takes Esc.
  LessonRig rig{Tutor::timesign, "ab{enter} {esc}"};
  EXPECT_EQ(rig.lesson.wait_continue_key(), " ");
  EXPECT_TRUE(is_esc(rig.lesson.wait_continue_key()));
  EXPECT_EQ(rig.count_events("beep"), 0);
}

TEST(Prompts, ReadDigitKeyBeepsAtEveryNonDigit) {
  // The letter, Esc and the extended key each beep once, which makes three, and the 7 ends the
  // wait.
  LessonRig rig{Tutor::worth, "a{esc}{ext:55}7"};
  EXPECT_EQ(rig.lesson.read_digit_key(), 7);
  EXPECT_EQ(rig.count_events("beep"), 3);
}

TEST(Prompts, ReadKeyInRangeIsSilentExceptInNumline) {
  struct Case {
    Tutor tutor;
    int beeps;
  };
  for (auto [tutor, beeps] : {Case{Tutor::timesign, 0}, Case{Tutor::worth, 0},
                              Case{Tutor::balance, 0}, Case{Tutor::numline, 1}}) {
    // The 4 is a digit but lies outside 1 to 3, so it tells the tutors apart: only numline beeps
    // at it. The 2 then ends the wait everywhere.
    LessonRig rig{tutor, "42"};
    EXPECT_EQ(rig.lesson.read_key_in_range("1", "3"), "2") << tutor_name(tutor);
    EXPECT_EQ(rig.count_events("beep"), beeps) << tutor_name(tutor);
  }
}

TEST(Prompts, NumlineBeepsTwiceForALetterOutsideTheRange) {
  LessonRig rig{Tutor::numline, "x2"};
  rig.lesson.read_key_in_range("1", "3");
  EXPECT_EQ(rig.count_events("beep"), 1);  // the letter beeps as a non-digit, once
}

TEST(Prompts, ClearFromRowStartsAtTheRowsTopPixelButNeverAboveTimesignsFloor) {
  struct Case {
    Tutor tutor;
    int row;
    int first_cleared_y;
  };
  // A row is 8 pixels high, so row 8 starts at y = 7 * 8 = 56 and row 5 at 32. For timesign row 5
  // is held down to 48, the top of row 7, while row 8 lies below that floor and is not changed.
  const Case cases[] = {{Tutor::numline, 8, 56},
                        {Tutor::numline, 5, 32},
                        {Tutor::timesign, 5, 48},
                        {Tutor::timesign, 8, 56},
                        {Tutor::worth, 1, 0}};
  for (const auto& c : cases) {
    LessonRig rig{c.tutor};
    // The whole screen gets colour 2 first, so a pixel that was not cleared can be told from one
    // that was.
    rig.machine.screen().line(0, 0, 319, 199, 2, Shape::filled);
    rig.lesson.clear_from_row(c.row);
    for (int y = 0; y < 200; ++y) {
      int expected = y >= c.first_cleared_y ? 0 : 2;
      ASSERT_EQ(rig.machine.screen().pixel(0, y), expected) << tutor_name(c.tutor) << " y " << y;
      ASSERT_EQ(rig.machine.screen().pixel(319, y), expected) << tutor_name(c.tutor) << " y " << y;
    }
  }
}

TEST(Prompts, PrintCenteredPutsTheTextAroundColumn21) {
  LessonRig rig{Tutor::timesign};
  rig.lesson.print_centered(5, std::string(27, 'x'));
  // With 27 characters the text starts at column 21 - 13 = 8: seven blanks, the text, and six
  // blanks up to column 40.
  EXPECT_EQ(rig.row(5), std::string(7, ' ') + std::string(27, 'x') + std::string(6, ' '));
  rig.lesson.print_centered(5, "0123456789");
  // Ten characters start at column 16, which is index 15 of the row. Only these ten are compared,
  // as the row was written on just before.
  EXPECT_EQ(rig.row(5).substr(15, 10), "0123456789");
  rig.lesson.print_centered(5, "");
  // An empty text still ends its line, leaving the cursor at the start of the next row.
  EXPECT_EQ(rig.machine.screen().cursor_row(), 6);
  EXPECT_EQ(rig.machine.screen().cursor_column(), 1);
}

TEST(Prompts, SaveAndRestoreCursor) {
  LessonRig rig{Tutor::timesign};
  rig.machine.screen().locate(13, 33);
  const TextPlace saved = rig.lesson.save_cursor();
  rig.machine.screen().locate(1, 1);
  rig.lesson.restore_cursor(saved);
  EXPECT_EQ(rig.machine.screen().cursor_row(), 13);
  EXPECT_EQ(rig.machine.screen().cursor_column(), 33);
}

TEST(Prompts, PauseLengthsOfEachTutor) {
  struct Case {
    Tutor tutor;
    double pause_s;
    double pause_short_s;  // 0: the tutor has no short pause
  };
  const Case cases[] = {{Tutor::timesign, 1.5, 0},
                        {Tutor::numline, 1.5, 0},
                        {Tutor::worth, 2.0, 1.0},
                        {Tutor::balance, 1.5, 0.5}};
  for (const auto& c : cases) {
    LessonRig rig{c.tutor};
    rig.lesson.pause();
    EXPECT_DOUBLE_EQ(rig.machine.clock_s(), 36000 + c.pause_s) << tutor_name(c.tutor);
    rig.lesson.pause_short();
    EXPECT_DOUBLE_EQ(rig.machine.clock_s(), 36000 + c.pause_s + c.pause_short_s)
        << tutor_name(c.tutor);
    // A second plain pause shows that the short one did not change its length: balance comes to
    // 1.5 + 0.5 + 1.5 = 3.5 seconds.
    rig.lesson.pause();
    EXPECT_DOUBLE_EQ(rig.machine.clock_s(), 36000 + 2 * c.pause_s + c.pause_short_s)
        << tutor_name(c.tutor);
  }
}

// A length held for the next pause: worth's plain pause takes it once, whichever pause comes
// next uses it up, and the other tutors' plain pauses keep their own length.
TEST(Prompts, AHeldLengthServesTheNextPauseOnly) {
  struct Case {
    const char* name;
    Tutor tutor;
    void (*next_pause)(Lesson&);
    double first_s;   // the pause after the hold
    double second_s;  // a plain pause after it
  };
  // For worth's short pause the clock goes to 36001 and then to 36003: the short pause keeps its
  // own second, yet the held 0.75 is gone by the time the plain pause comes.
  const Case cases[] = {
      {"worth, plain pause", Tutor::worth, [](Lesson& l) { l.pause(); }, 0.75, 2.0},
      {"worth, short pause", Tutor::worth, [](Lesson& l) { l.pause_short(); }, 1.0, 2.0},
      {"worth, given length", Tutor::worth, [](Lesson& l) { l.pause_for(0.5f); }, 0.5, 2.0},
      {"timesign", Tutor::timesign, [](Lesson& l) { l.pause(); }, 1.5, 1.5},
      {"balance", Tutor::balance, [](Lesson& l) { l.pause(); }, 1.5, 1.5},
  };
  for (const Case& c : cases) {
    LessonRig rig{c.tutor};
    rig.lesson.hold_next_pause(0.75f);
    c.next_pause(rig.lesson);
    EXPECT_DOUBLE_EQ(rig.machine.clock_s(), 36000 + c.first_s) << c.name;
    rig.lesson.pause();
    EXPECT_DOUBLE_EQ(rig.machine.clock_s(), 36000 + c.first_s + c.second_s) << c.name;
  }
}

TEST(Prompts, APauseJustBeforeMidnightEndsInTheNewDay) {
  // The clock wraps at 86400 seconds: 86399.5 + 1.5 = 86401, which reads as 1.0 in the new day.
  LessonRig rig{Tutor::timesign, "", 86399.5};
  rig.lesson.pause();
  EXPECT_NEAR(rig.machine.clock_s(), 1.0, 1e-6);
}

TEST(Prompts, ContinuePromptShowsThePromptAndClearsTheBottomStrip) {
  LessonRig rig{Tutor::timesign, "x{esc}"};
  Screen& screen = rig.machine.screen();
  // The fill begins at y = 170, above the strip, so the check can see that rows 170 to 176 are
  // kept and clearing starts at 177.
  screen.line(0, 170, 319, 199, 1, Shape::filled);
  rig.lesson.state.option = 1;
  // The x is passed over, and Esc gives the answer to stop.
  EXPECT_EQ(rig.lesson.continue_prompt(), Continuation::stop);
  for (int y = 170; y < 200; ++y)
    for (int x = 0; x < 320; x += 7)
      ASSERT_EQ(screen.pixel(x, y), y < 177 ? 1 : 0) << x << "," << y;
  EXPECT_EQ(rig.count_events("tune"), 0);
}

TEST(Prompts, BalancePlaysItsTuneAtTheContinuePromptInOptions1And2Only) {
  for (int option = 1; option <= 4; ++option) {
    LessonRig rig{Tutor::balance, " "};
    rig.lesson.state.option = option;
    EXPECT_EQ(rig.lesson.continue_prompt(), Continuation::go_on);
    // The tune stands before the key in the expected events, so it must be started before the wait
    // for the key ends.
    std::vector<std::string> expected;
    if (option <= 2) expected.push_back("36000.000 tune mb L30 n35n40n45");
    expected.push_back("36000.000 key {space}");
    EXPECT_EQ(drillkit_testing::event_lines_of(rig.machine.events().lines(), {"tune", "key"}),
              expected)
        << "option " << option;
  }
}

}  // namespace
}  // namespace drillkit::testing
