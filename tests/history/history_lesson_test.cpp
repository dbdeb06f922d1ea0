// Real headless lessons of the four tutors and the history lines they leave: a right answer,
// each kind of mistake the tutors tell apart, a worked replay, and Esc in the middle of a
// problem. The same --clock gives the same problems, so a first run with a placeholder answer
// tells each case what its problem is and the case then types the answer it needs.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "drillkit/answer_history.h"
#include "drillkit_testing/files.h"
#include "drillkit_testing/program_run.h"
#include "drillkit_testing/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using drillkit::Diagnosis;
using drillkit::EntryKind;
using drillkit::HistoryEntry;

// What one run of a tutor left behind, taken out of its folder so that the tests can look at it
// after the folder is gone. The status of -1 stands until a run fills it in.
struct Lesson {
  int status = -1;
  std::string err;
  std::vector<HistoryEntry> entries;
  std::int64_t damaged_lines = 0;
  bool class_file_written = false;
};

// Every call works in a new folder, so no history or class file carries over from an earlier run.
// With the same clock, date, tutor and start keys, two calls meet the same first problem, which is
// what lets one run prepare the answer for the next.
Lesson run_lesson(const std::string& tutor, const std::string& keys, int clock_s) {
  drillkit_testing::ScratchFolder folder;
  // The configuration path points to a folder that is not created here, so the settings of whoever
  // runs the tests do not change the lesson.
  const auto output = drillkit_testing::run_built_program(
      {.program = fs::path(DRILL_BIN_DIR) / tutor,
       .arguments = {"--headless", "--clock", std::to_string(clock_s), "--date", "2026-03-02",
                     "--first-name", "Zoë", "--last-name", "Ng", "--class-folder",
                     folder.path().string(), "--keys", keys},
       .folder = folder.path(),
       .environment = {{"XDG_RUNTIME_DIR", folder.path().string()},
                       {"XDG_CONFIG_HOME", (folder / "no-config").string()}}});
  Lesson lesson{output.status, output.err, {}, 0};
  const auto reading =
      drillkit::read_history_text(drillkit_testing::read_file(folder / "HISTORY.JSONL"));
  lesson.entries = reading.entries;
  lesson.damaged_lines = reading.damaged_lines;
  // The folder began without a class file, so its presence now means that this lesson wrote it.
  lesson.class_file_written = fs::exists(folder / "STUDENTS.DAT");
  return lesson;
}

// The numbers of a problem's statement, in order: "Evaluate 5x + 3 when x = 7." gives 5, 3, 7.
std::vector<int> numbers_in(const std::string& text) {
  std::vector<int> numbers;
  for (std::size_t at = 0; at < text.size(); ++at) {
    // A minus counts as a sign only directly before a digit: "-4" gives -4, while "5x - 3" gives 5
    // and 3.
    const bool negative = text[at] == '-' && at + 1 < text.size() &&
                          std::isdigit(static_cast<unsigned char>(text[at + 1]));
    if (!negative && !std::isdigit(static_cast<unsigned char>(text[at]))) continue;
    std::size_t end = at + 1;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
    numbers.push_back(std::stoi(text.substr(at, end - at)));
    // The loop's own step then skips the character that ended the number, which cannot be a digit.
    // A minus right after a number is skipped with it, so "5-3" gives 5 and 3.
    at = end;
  }
  return numbers;
}

// Gives another single digit, 9 becoming 0, so a wrong answer takes as many keys as the right one.
// Meant for a digit from 0 to 9.
std::string wrong_digit(int digit) {
  return std::to_string((digit + 1) % 10);
}
// Changes every digit and keeps the length, so "29" becomes "30". The length matters where a step
// is typed without Enter, since a key more or less would shift all the steps after it.
std::string wrong_digits(const std::string& digits) {
  std::string wrong;
  for (char d : digits) wrong += wrong_digit(d - '0');
  return wrong;
}
int sign_of(int n) {
  return n < 0 ? -1 : 1;
}

// One kind of answer and the history entry it must leave. start_keys must begin with the option's
// digit, because the test reads the expected option from it. The same start keys are used in both
// runs, so that the problem stays the same.
struct Case {
  const char* name;
  std::string tutor;
  std::string start_keys;        // option and number of problems
  std::string placeholder_keys;  // some answer to the first problem, for the first run
  // The keys after start_keys, made from the first problem's line.
  std::function<std::string(const HistoryEntry&)> answer_keys;
  bool right;
  Diagnosis diagnosis;
  bool hint_shown;
  bool replay_shown;
  bool finished;
};

// Ends the number with Enter and writes the minus of a negative one. The keys in after answer
// whatever the tutor asks next.
std::string signed_keys(int typed, const std::string& after) {
  return std::to_string(typed) + "{enter}" + after;
}

// worth: the digits of the value, the product and the result, each right or one digit off.
std::function<std::string(const HistoryEntry&)> worth_steps(bool value_right, bool product_right,
                                                            bool result_right) {
  // Captures by value, because the returned function is called after worth_steps has ended. For 5x
  // + 3 with x = 7 the right keys are 7, 35, 38 and Esc, and with a wrong product and result they
  // are 7, 46, 49 and Esc. The result is worked out from the right product even when a wrong one
  // is typed.
  return [=](const HistoryEntry& problem) {
    const auto n = numbers_in(problem.problem);  // coefficient, constant, value
    const std::string value = std::to_string(n.at(2));
    const std::string product = std::to_string(n.at(0) * n.at(2));
    const std::string result = std::to_string(n.at(0) * n.at(2) + n.at(1));
    return (value_right ? value : wrong_digits(value)) +
           (product_right ? product : wrong_digits(product)) +
           (result_right ? result : wrong_digits(result)) + "{esc}";
  };
}

// balance guided: the constant to subtract and the coefficient to divide by.
std::function<std::string(const HistoryEntry&)> balance_steps(bool subtraction_right,
                                                              bool division_right) {
  // With coefficient 4 and constant 3 the right keys are 3, then 4, then Esc. A wrong subtraction
  // types 4 and 4, a wrong division 3 and 5.
  return [=](const HistoryEntry& problem) {
    const auto n = numbers_in(problem.problem);  // coefficient, constant, right side
    return (subtraction_right ? std::to_string(n.at(1)) : wrong_digit(n.at(1))) +
           (division_right ? std::to_string(n.at(0)) : wrong_digit(n.at(0))) + "{esc}";
  };
}

// Works for answers that are whole numbers. stoi throws on text that does not start with one, so
// the callers keep to timesign and numline problems.
int answer_of(const HistoryEntry& problem) {
  return std::stoi(problem.right_answer);
}

const std::vector<Case>& cases() {
  // Makes an answer_keys function from a change to the right answer and the keys that follow. Both
  // are copied into the result, which is kept in the static list and outlives this call.
  auto typed = [](std::function<int(int)> from_right, std::string after) {
    return [=](const HistoryEntry& p) { return signed_keys(from_right(answer_of(p)), after); };
  };
  const auto same = [](int r) { return r; };
  const auto negated = [](int r) { return -r; };
  const auto bigger = [](int r) { return r + sign_of(r); };
  // For a right answer of -6 the four changes type -6, 6, -7 and 7: right, wrong sign, wrong size,
  // and both wrong. Moving away from zero keeps the sign, so a size mistake cannot turn into a
  // sign mistake.
  const auto bigger_negated = [](int r) { return -(r + sign_of(r)); };
  // Built on the first call and kept, so the returned reference stays valid. After a wrong quiz
  // answer, y asks for the replay and n declines it. The sign-only cases differ in their keys
  // because timesign is expected to show a hint there and numline is not. In the worth case for
  // multiplication the result is wrong too, and the diagnosis must name the earlier step.
  static const std::vector<Case> all = {
      {"timesign quiz right", "timesign", "32", "0{enter}n", typed(same, "{esc}"), true,
       Diagnosis::none, false, false, true},
      {"timesign quiz sign only", "timesign", "32", "0{enter}n", typed(negated, "{esc}"), false,
       Diagnosis::sign, true, false, true},
      {"timesign quiz size", "timesign", "32", "0{enter}n", typed(bigger, "n{esc}"), false,
       Diagnosis::size, false, false, true},
      {"timesign quiz sign and size", "timesign", "32", "0{enter}n",
       typed(bigger_negated, "n{esc}"), false, Diagnosis::sign_and_size, false, false, true},
      {"timesign quiz with the replay", "timesign", "32", "0{enter}n", typed(bigger, "y"), false,
       Diagnosis::size, false, true, true},
      {"timesign guided, Esc after the first step", "timesign", "22", "0{enter} 0{enter}",
       [](const HistoryEntry&) { return std::string("0{enter}{esc}"); }, false, Diagnosis::none,
       false, false, false},
      {"numline quiz right", "numline", "32", "0{enter}n", typed(same, "{esc}"), true,
       Diagnosis::none, false, false, true},
      {"numline quiz sign only", "numline", "32", "0{enter}n", typed(negated, "n{esc}"), false,
       Diagnosis::sign, false, false, true},
      {"numline quiz with the replay", "numline", "32", "0{enter}n", typed(bigger_negated, "y"),
       false, Diagnosis::sign_and_size, false, true, true},
      {"numline guided size", "numline", "22", "0{enter}", typed(bigger, "{esc}"), false,
       Diagnosis::size, false, false, true},
      {"worth step test right", "worth", "32", "000000", worth_steps(true, true, true), true,
       Diagnosis::none, false, false, true},
      {"worth step test substitution", "worth", "32", "000000", worth_steps(false, true, true),
       false, Diagnosis::substitution, true, false, true},
      {"worth step test multiplication", "worth", "32", "000000", worth_steps(true, false, false),
       false, Diagnosis::multiplication, true, false, true},
      {"worth step test addition", "worth", "32", "000000", worth_steps(true, true, false), false,
       Diagnosis::addition, true, false, true},
      {"worth answer test wrong", "worth", "42", "000",
       [](const HistoryEntry& p) { return wrong_digits(p.right_answer) + "{esc}"; }, false,
       Diagnosis::none, false, false, true},
      {"balance guided right", "balance", "22", "00", balance_steps(true, true), true,
       Diagnosis::none, false, false, true},
      {"balance guided subtraction", "balance", "22", "00", balance_steps(false, true), false,
       Diagnosis::subtraction, false, false, true},
      {"balance guided division", "balance", "22", "00", balance_steps(true, false), false,
       Diagnosis::division, false, false, true},
      {"balance quiz with the replay", "balance", "32", "0n",
       [](const HistoryEntry& p) { return wrong_digits(p.right_answer) + "y"; }, false,
       Diagnosis::none, false, true, true},
  };
  return all;
}

TEST(HistoryLessons, EachAnsweredProblemAndTheRunAreKept) {
  constexpr int clock_s = 37000;
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    // Whether the placeholder is right does not matter. This run serves to learn the problem and
    // its right answer from the first history line.
    const Lesson first = run_lesson(c.tutor, c.start_keys + c.placeholder_keys, clock_s);
    ASSERT_FALSE(first.entries.empty()) << first.err;
    const HistoryEntry& shown = first.entries.front();
    ASSERT_EQ(shown.kind, EntryKind::problem);
    if (c.tutor == "timesign" || c.tutor == "numline") {
      // With an answer of 0 the negated answer would be 0 as well, and the sign-only case would
      // type the right answer.
      ASSERT_NE(answer_of(shown), 0) << "the case needs a problem whose answer has a sign";
    }

    const Lesson lesson = run_lesson(c.tutor, c.start_keys + c.answer_keys(shown), clock_s);
    EXPECT_EQ(lesson.status, 3) << "the keys run out, at the results or in the replay";
    EXPECT_EQ(lesson.damaged_lines, 0);
    ASSERT_GE(lesson.entries.size(), 1u) << lesson.err;
    const HistoryEntry& problem = lesson.entries.front();
    EXPECT_EQ(problem.kind, EntryKind::problem);
    EXPECT_EQ(problem.problem, shown.problem) << "the same clock, the same problem";
    EXPECT_EQ(problem.right_answer, shown.right_answer);
    EXPECT_EQ(problem.right, c.right);
    // Compares the names, so that a failure shows words and not bare enum values.
    EXPECT_EQ(drillkit::diagnosis_name(problem.diagnosis), drillkit::diagnosis_name(c.diagnosis));
    EXPECT_EQ(problem.hint_shown, c.hint_shown);
    EXPECT_EQ(problem.replay_shown, c.replay_shown);
    EXPECT_EQ(problem.finished, c.finished);
    EXPECT_FALSE(problem.typed.empty());
    EXPECT_EQ(problem.tutor, c.tutor);
    EXPECT_EQ(problem.option, c.start_keys[0] - '0');
    EXPECT_EQ(problem.first_name, "Zoë");
    EXPECT_EQ(problem.last_name, "Ng");
    // The clock started at 10:16:40, and the time stamp is the answer's.
    EXPECT_TRUE(problem.local_time.starts_with("2026-03-02T10:1")) << problem.local_time;
    // Date, T, time with milliseconds and offset: 10 + 1 + 12 + 6 = 29 characters. The prefix
    // checked above leaves room up to 10:19:59, more than three minutes after the start.
    EXPECT_EQ(problem.local_time.size(), 29u) << problem.local_time;
    EXPECT_TRUE(problem.local_time.ends_with("+00:00")) << problem.local_time;
    EXPECT_GE(problem.seconds, 0);
    EXPECT_EQ(problem.id.size(), 32u);

    if (c.replay_shown) continue;  // the keys run out inside the replay: the run never ends
    ASSERT_EQ(lesson.entries.size(), 2u);
    const HistoryEntry& run = lesson.entries[1];
    EXPECT_EQ(run.kind, EntryKind::run);
    EXPECT_NE(run.id, problem.id);
    // Compared with what the lesson really wrote, so one check serves both practice and test
    // options.
    EXPECT_EQ(run.scored, lesson.class_file_written) << "scored as the class file has it";
    if (problem.option < 3) continue;  // practice: the tutors keep figures of their own
    EXPECT_EQ(run.run_tries, 1) << "Esc after the first problem";
    EXPECT_EQ(run.run_right, c.right ? 1 : 0);
  }
}

// The time per problem is the clock from the problem on the screen to the last answer: the
// guided balance problem holds pauses between its two questions.
TEST(HistoryLessons, TheTimeRunsFromTheProblemToTheLastAnswer) {
  const Lesson first = run_lesson("balance", "2200", 37000);
  ASSERT_FALSE(first.entries.empty()) << first.err;
  // balance_steps returns a function, called here at once with the problem from the first run. The
  // subtraction is wrong and the division right.
  const Lesson lesson =
      run_lesson("balance", "22" + balance_steps(false, true)(first.entries[0]), 37000);
  ASSERT_FALSE(lesson.entries.empty());
  EXPECT_GT(lesson.entries[0].seconds, 1.0) << "a wrong first step holds two pauses at least";
  // Both answers are kept, although the first was wrong.
  EXPECT_EQ(lesson.entries[0].typed.size(), 2u);
}

// Demonstrations are watched, not answered: only their run is kept.
TEST(HistoryLessons, ADemonstrationKeepsItsRunOnly) {
  // Forty spaces are there to move the demonstration along; none of them may be recorded as an
  // answer.
  const Lesson lesson = run_lesson("worth", "11" + std::string(40, ' '), 37000);
  // Without this check the loop below would pass on an empty history.
  ASSERT_FALSE(lesson.entries.empty()) << lesson.err;
  for (const HistoryEntry& entry : lesson.entries) EXPECT_EQ(entry.kind, EntryKind::run);
}

}  // namespace
