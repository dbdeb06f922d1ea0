// The lesson flow driven end to end with a test drill.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "drillkit_testing/environment_setting.h"
#include "drillkit_testing/files.h"
#include "drillkit_testing/lock_holder.h"
#include "test_drill.h"

namespace drillkit::testing {
namespace {

// Runs the lesson until it hands over, stops, or the keys run out; returns the next
// program ("" for a stop, "out of keys" when the script ran dry).
std::string run_lesson(LessonRig& rig) {
  try {
    rig.lesson.run();
  } catch (const ProgramEnd& end) {
    if (end.kind == EndKind::hand_over || end.kind == EndKind::stop) return end.argument;
    EXPECT_EQ(end.kind, EndKind::out_of_keys);
  }
  return "out of keys";
}

std::string at(int column, std::string_view text) {
  return std::string(static_cast<std::size_t>(column - 1), ' ') + std::string(text);
}

TEST(LessonFlow, OptionMenuStandsAtEachTutorsPlaces) {
  struct Case {
    Tutor tutor;
    int options;
    std::string_view prompt;  // with the chosen key behind it
  };
  const Case cases[] = {{Tutor::timesign, 3, "Your choice? (1-3)? 2"},
                        {Tutor::numline, 3, "Your choice? (1-3) 2"},
                        {Tutor::worth, 4, "Your choice? (1-4) 2"},
                        {Tutor::balance, 4, "Your choice? (1-4) 2"}};
  for (const auto& [tutor, options, prompt] : cases) {
    const TutorProfile& p = tutor_profile(tutor);
    LessonRig rig{tutor, "2"};
    run_lesson(rig);
    std::string name{tutor_name(tutor)};
    EXPECT_EQ(rig.trimmed_row(p.heading.row), at(5, "Which option do you want:")) << name;
    for (int i = 1; i <= options; ++i)
      EXPECT_EQ(rig.trimmed_row(p.first_option.row + i - 1),
                at(8, rig.record.choice_labels[i] + ". " + rig.record.option_names[i]))
          << name << " option " << i;
    EXPECT_EQ(rig.trimmed_row(p.first_option.row + options), "") << name;
    EXPECT_EQ(rig.trimmed_row(p.option_prompt.row), at(5, prompt)) << name;
    EXPECT_EQ(rig.trimmed_row(p.count_prompt.row), at(5, "How many problems? (2-10)")) << name;
    EXPECT_EQ(rig.lesson.state.option, 2) << name;
  }
}

TEST(LessonFlow, OptionPromptTakesOnlyTheTutorsOptions) {
  struct Case {
    Tutor tutor;
    std::string_view keys;
    int option;
  };
  const Case cases[] = {{Tutor::timesign, "0a4{esc}3", 3},
                        {Tutor::numline, "904", 0},
                        {Tutor::worth, "5x4", 4},
                        {Tutor::balance, "{enter}1", 1}};
  for (const auto& c : cases) {
    LessonRig rig{c.tutor, c.keys};
    run_lesson(rig);
    EXPECT_EQ(rig.lesson.state.option, c.option) << tutor_name(c.tutor) << " " << c.keys;
  }
}

TEST(LessonFlow, ProblemCountKeysWithOneStandingForTen) {
  struct Case {
    std::string_view keys;  // option, then the count keys
    int problem_count;
    std::string prompt;  // as the student sees it afterwards
  };
  const Case cases[] = {
      {"1603", 3, "How many problems? (1-5) 3"}, {"11", 1, "How many problems? (1-5) 1"},
      {"15", 5, "How many problems? (1-5) 5"},   {"201", 10, "How many problems? (2-10) 10"},
      {"39", 9, "How many problems? (2-10) 9"},  {"3a2", 2, "How many problems? (2-10) 2"},
  };
  for (const auto& c : cases) {
    LessonRig rig{Tutor::worth, c.keys};
    rig.drill.run = [&](Lesson& lesson) {
      EXPECT_EQ(lesson.state.problem_count, c.problem_count) << c.keys;
      lesson.wait_key(AcceptedKeys::any());  // stops the run here
    };
    run_lesson(rig);
    EXPECT_EQ(rig.drill.runs, 1) << c.keys;
    EXPECT_EQ(rig.trimmed_row(22), at(5, c.prompt)) << c.keys;
  }
}

TEST(LessonFlow, ScoreLineWithItsPercentage) {
  struct Case {
    int tries, right;
    std::string percent;
  };
  const Case cases[] = {{8, 1, "13"}, {3, 2, "67"}, {3, 1, "33"}, {3, 3, "100"}, {5, 0, "0"}};
  for (const auto& c : cases) {
    LessonRig rig{Tutor::numline, "33"};
    rig.drill.tries = c.tries;
    rig.drill.right = c.right;
    run_lesson(rig);
    // The line is wider than 34 characters: it breaks after the two blanks.
    EXPECT_EQ(rig.trimmed_row(13), at(4, "You got " + std::to_string(c.right) + " right in " +
                                             std::to_string(c.tries) + " tries, Ann."));
    EXPECT_EQ(rig.trimmed_row(14), at(4, "That's " + c.percent + "%."));
    EXPECT_EQ(rig.trimmed_row(16), at(5, "What do you want to do?"));
  }
}

TEST(LessonFlow, WhichRunsAreScoredAndRecorded) {
  struct Case {
    Tutor tutor;
    std::string_view keys;  // option and count
    int tries, right;
    bool scored;
  };
  const Case cases[] = {
      {Tutor::timesign, "33", 3, 0, false}, {Tutor::timesign, "13", 3, 0, false},
      {Tutor::timesign, "33", 3, 1, true},  {Tutor::numline, "13", 3, 0, false},
      {Tutor::numline, "33", 5, 0, true},   {Tutor::worth, "23", 3, 0, false},
      {Tutor::worth, "33", 3, 0, true},     {Tutor::worth, "43", 3, 0, true},
      {Tutor::balance, "13", 3, 0, false},  {Tutor::balance, "43", 3, 2, true},
  };
  for (const auto& c : cases) {
    LessonRig rig{c.tutor, c.keys};
    rig.drill.tries = c.tries;
    rig.drill.right = c.right;
    run_lesson(rig);
    std::string label = std::string(tutor_name(c.tutor)) + " " + std::string(c.keys);
    EXPECT_EQ(rig.trimmed_row(c.scored ? 16 : 13), at(5, "What do you want to do?")) << label;
    EXPECT_EQ(rig.row(13).find("You got") != std::string::npos, c.scored) << label;
    EXPECT_EQ(std::filesystem::exists(rig.scratch / "STUDENTS.DAT"), c.scored) << label;
    if (c.scored) {
      int program = program_number(c.tutor);
      int level = c.keys[0] == '4' ? 2 : 1;
      EXPECT_EQ(rig.record.score_table[program][level][item_tries], c.tries) << label;
      EXPECT_EQ(rig.record.score_table[program][level][item_right], c.right) << label;
    }
  }
}

TEST(LessonFlow, ARunIsRecordedBeforeAFirstNameTooLongForTheScoreLineStopsIt) {
  LessonRig rig{Tutor::worth, "33"};
  rig.record.first_name = std::string(36, 'X');
  try {
    rig.lesson.run();
    FAIL() << "the lesson returned";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.kind, EndKind::stop_message);
  }
  EXPECT_EQ(std::filesystem::file_size(rig.scratch / "STUDENTS.DAT"), 54u);
  EXPECT_EQ(rig.trimmed_row(15), "WORD TOO LONG");
}

// While another program holds the class file's lock the student is told on row 25; when the
// wait ends (here with the result kept pending) the row is as it was and the lesson goes on.
TEST(LessonFlow, ABusyClassFileIsSaidOnRowTwentyFiveWhileTheLessonWaits) {
  LessonRig rig{Tutor::numline, "33"};
  const drillkit_testing::EnvironmentSetting state{"XDG_STATE_HOME",
                                                   (rig.scratch / "state").string()};
  rig.drill.tries = 5;
  drillkit_testing::write_file(rig.class_file(), "");
  rig.lesson.class_folder_patience.notice_after_s = 0.1;
  rig.lesson.class_folder_patience.give_up_after_s = 0.3;
  {
    const drillkit_testing::LockHolder holder(rig.class_file(), drillkit_testing::HeldLock::shared);
    ::testing::internal::CaptureStderr();
    run_lesson(rig);
    ::testing::internal::GetCapturedStderr();
  }
  const std::string notice = at(2, "The class file is busy. Please wait...");
  const auto shown_with_notice = std::count_if(
      rig.platform.shown.begin(), rig.platform.shown.end(),
      [&](const auto& shown) { return drillkit_testing::trimmed_row(shown.screen, 25) == notice; });
  EXPECT_EQ(shown_with_notice, 1);
  EXPECT_TRUE(rig.row_blank(25)) << "the row is put back";
  EXPECT_EQ(rig.trimmed_row(13), at(4, "You got 0 right in 5 tries, Ann.")) << "the lesson goes on";
  EXPECT_EQ(drillkit_testing::read_file(rig.class_file()), "") << "kept pending instead";
  EXPECT_EQ(std::filesystem::is_empty(rig.scratch / "state" / "drilltutors" / "pending"), false);
}

TEST(LessonFlow, WhatNextListsTheFourChoices) {
  LessonRig rig{Tutor::balance, "13"};
  run_lesson(rig);
  for (int i = 1; i <= 4; ++i)
    EXPECT_EQ(rig.trimmed_row(14 + i),
              at(8, rig.record.choice_labels[i] + ". " + rig.record.next_step_names[i]));
  EXPECT_EQ(rig.trimmed_row(20), at(5, "Your choice? (1-4)"));
}

TEST(LessonFlow, WhatNextChoices) {
  struct Case {
    std::string_view choice;
    std::string next_program;
    bool keeps_first_name;
  };
  for (const auto& c : {Case{"2", "menu", true}, Case{"3", "menu", false}, Case{"4", "", true}}) {
    LessonRig rig{Tutor::timesign, std::string("13") + std::string(c.choice)};
    EXPECT_EQ(run_lesson(rig), c.next_program) << c.choice;
    EXPECT_EQ(rig.record.first_name, c.keeps_first_name ? "Ann" : "") << c.choice;
    EXPECT_EQ(rig.record.last_name, "Lee") << c.choice;
  }
}

// The lesson saves the record before it hands back to the launcher. One that cannot be saved
// keeps the student here, told so on row 25, with the what-next choice asked again (and the
// first name kept, for a new student that did not come about); the launcher gets only a record
// that is written.
TEST(LessonFlow, ARecordThatCannotBeSavedKeepsTheStudentHere) {
  for (const Tutor tutor : {Tutor::timesign, Tutor::balance}) {  // the list kept, and cleared
    SCOPED_TRACE(tutor_name(tutor));
    LessonRig rig{tutor,
                  "13"
                  "3"
                  "2"};
    std::vector<std::string> saved_first_names;
    rig.lesson.save_record = [&](const HandOver& record) -> std::optional<std::string> {
      saved_first_names.push_back(record.first_name);
      if (saved_first_names.size() == 1) return "record.bin: cannot write: No space left on device";
      return std::nullopt;
    };
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(run_lesson(rig), "menu");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "record.bin: cannot write: No space left on device\n");
    EXPECT_EQ(saved_first_names, (std::vector<std::string>{"", "Ann"}));
    EXPECT_EQ(rig.record.first_name, "Ann") << "the new student did not come about";
    // The list is asked again under the message, and the second choice goes through.
    EXPECT_EQ(rig.trimmed_row(25), at(4, "Sorry, your record cannot be saved."));
    EXPECT_EQ(rig.trimmed_row(20), at(5, "Your choice? (1-4) 2"));
  }
}

TEST(LessonFlow, AnotherSetGoesStraightToTheOptionMenu) {
  // timesign's title words follow its texts in the list: loading them a second time would
  // run past the list's end.
  LessonRig rig{Tutor::timesign,
                "13"
                "1"
                "22"};
  run_lesson(rig);
  EXPECT_EQ(rig.drill.runs, 2);
  EXPECT_EQ(rig.lesson.state.option, 2);
  EXPECT_EQ(rig.lesson.state.problem_count, 2);
}

// The random stream after "another set": kept everywhere but in worth, which reseeds.
TEST(LessonFlow, OnlyWorthReseedsOnAnotherSet) {
  for (Tutor tutor : all_tutors) {
    LessonRig rig{tutor,
                  "33"
                  "1"
                  "33"};
    std::vector<float> first_draws;
    rig.drill.run = [&](Lesson& lesson) {
      first_draws.push_back(lesson.machine.random().next());
      lesson.state.tries_count = 1;
    };
    run_lesson(rig);
    ASSERT_EQ(first_draws.size(), 2u);
    bool reseeded = first_draws[0] == first_draws[1];
    EXPECT_EQ(reseeded, tutor == Tutor::worth) << tutor_name(tutor);
  }
}

TEST(LessonFlow, HandingBackPutsTheCursorHome) {
  LessonRig rig{Tutor::worth, "132"};
  EXPECT_EQ(run_lesson(rig), "menu");
  EXPECT_EQ(rig.machine.screen().cursor_row(), 1);
  EXPECT_EQ(rig.machine.screen().cursor_column(), 1);
}

TEST(LessonFlow, WorthClearsBeforeActingOnEveryChoice) {
  for (Tutor tutor : {Tutor::worth, Tutor::timesign}) {
    LessonRig rig{tutor, "134"};
    run_lesson(rig);
    bool cleared = rig.trimmed_row(13).empty();
    EXPECT_EQ(cleared, tutor == Tutor::worth) << tutor_name(tutor);
  }
}

}  // namespace
}  // namespace drillkit::testing
