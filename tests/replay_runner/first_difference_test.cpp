// The messages a failing replay prints: they must point at the first place that changed.
#include "first_difference.h"

#include <gtest/gtest.h>

namespace {

using replay::first_byte_difference;
using replay::first_line_difference;
using replay::outcome_differences;
using replay::ReplayOutcome;

TEST(FirstDifference, NamesTheFirstDifferingLineOrTheEndOfEitherText) {
  struct Row {
    const char* name;
    std::string expected;
    std::string actual;
    std::string message;
  };
  const Row rows[] = {
      {"equal", "a\nb\n", "a\nb\n", ""},
      {"second line", "a\nb\nc\n", "a\nB\nC\n", "events.log line 2: expected \"b\", got \"B\""},
      {"actual shorter", "a\nb\n", "a\n",
       "events.log line 2: expected \"b\", got no line (the text ends)"},
      {"actual longer", "a\n", "a\nb\n",
       "events.log line 2: expected no line (the text ends), got \"b\""},
      {"line end only", "a\n", "a",
       "events.log byte offset 1: expected 0x0a, got no byte (the file ends)"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(first_line_difference("events.log", row.expected, row.actual), row.message)
        << row.name;
  }
}

TEST(FirstDifference, NamesTheFirstDifferingByteOffset) {
  // The nine characters "LEE ANN 1" agree, which puts the first difference at zero-based offset 9.
  EXPECT_EQ(first_byte_difference("STUDENTS.DAT", "LEE ANN 12", "LEE ANN 13"),
            "STUDENTS.DAT byte offset 9: expected 0x32 '2', got 0x33 '3'");
  // The carriage return is not printable, so its message has the hexadecimal value and no quoted
  // character.
  EXPECT_EQ(first_byte_difference("STUDENTS.DAT", "LEE", "LEE\r"),
            "STUDENTS.DAT byte offset 3: expected no byte (the file ends), got 0x0d");
  EXPECT_EQ(first_byte_difference("STUDENTS.DAT", "same", "same"), "");
}

TEST(FirstDifference, ReportsEachDifferingPartOfAnOutcomeOnItsOwnLine) {
  ReplayOutcome expected{.exit_status = 3,
                         .events = "1.000 key 1\n",
                         .screen_text = "row\n",
                         .screen_raw_hash = "00000000000000aa",
                         .class_file = std::nullopt};
  // Comparing an outcome with itself also covers the case where neither side has a class file.
  EXPECT_EQ(outcome_differences(expected, expected), "");

  // Three parts are changed while events and screen text stay equal, so the expected text shows
  // both the fixed order and that equal parts leave no blank lines.
  ReplayOutcome actual = expected;
  actual.exit_status = 0;
  actual.screen_raw_hash = "00000000000000bb";
  actual.class_file = "X";
  EXPECT_EQ(outcome_differences(expected, actual),
            "exit status: expected 3, got 0\n"
            "screen raw FNV-1a 64: expected 00000000000000aa, got 00000000000000bb\n"
            "STUDENTS.DAT: expected none, the run left one\n");

  // Starting again from the expected outcome drops the three earlier changes, leaving the status
  // as the only difference. A negative status is put into words instead of being printed as a
  // number.
  actual = expected;
  actual.exit_status = -1;
  EXPECT_EQ(outcome_differences(expected, actual),
            "exit status: expected 3, got none (the program did not start, or did not end by "
            "exiting)\n");
}

}  // namespace
