/*
 * Tests merge_history on strings alone, without files. Lines come from the history's own writer,
 * history_line, and are joined into the text here and the imported one; the merged text is
 * compared byte for byte and the counts one by one. Refusals have a test of their own, because
 * they hand back no merged text.
 */
#include "history_merge.h"

#include <gtest/gtest.h>

#include "drillkit/answer_history.h"

namespace drillkit {
namespace {

// A problem line of the history with the given id, as a tutor writes it (with its line end).
std::string problem_line(const std::string& id, const std::string& first_name) {
  // Apart from the id and the first name every field is fixed, so lines made with the same two
  // arguments are equal and can be compared as text.
  HistoryEntry entry;
  entry.id = id;
  entry.local_time = "2026-03-02T10:00:01.500+00:00";
  entry.last_name = "Lee";
  entry.first_name = first_name;
  entry.tutor = "timesign";
  entry.option = 3;
  entry.level = 1;
  entry.problem = "-6 X -8 =";
  entry.right_answer = "48";
  entry.typed = {"48"};
  entry.right = true;
  entry.seconds = 2.5;
  return history_line(entry) + "\n";
}

const std::string a = problem_line("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "Ann");
const std::string b = problem_line("bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb", "Bo");
const std::string c = problem_line("cccccccccccccccccccccccccccccccc", "Cy");
// The line of `b` under the id of `a`: the id alone says which lines are the same.
const std::string b_as_a = problem_line("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "Bo");

// What is left is still a complete entry, so these cases show that the missing line end alone
// makes a line torn.
std::string without_line_end(const std::string& line) {
  return line.substr(0, line.size() - 1);
}

TEST(HistoryMerge, KeepsEachIdOnceAndAppendsNewLinesWhole) {
  struct Case {
    std::string name;
    std::string here;
    std::string imported;
    std::string merged;
    int taken;
    int already_here;
    int damaged;
    bool torn;
  };
  // In the second case c + b + a meets a + b: c is new and goes to the end, giving a + b + c with
  // one taken and two already here. A torn last line sets its flag and is not counted as damaged,
  // while a line of version 2 is. The CR before a line end belongs to the line and is appended
  // with it.
  const Case cases[] = {
      {"into an empty history", "", a + b, a + b, 2, 0, 0, false},
      {"only the new lines, after the ones here", a + b, c + b + a, a + b + c, 1, 2, 0, false},
      {"the same file again", a + b, a + b, a + b, 0, 2, 0, false},
      {"the same id twice in the imported file", "", a + a, a, 1, 1, 0, false},
      {"a line with an id here is not taken", a, b_as_a + c, a + c, 1, 1, 0, false},
      {"a torn last line is skipped", a, b + without_line_end(c), a + b, 1, 0, 0, true},
      {"a torn last line is skipped even when it alone is new", a, a + without_line_end(c), a, 0, 1,
       0, true},
      {"damaged lines among history lines are skipped", "", "{\"v\":1}\n" + a + "x y z\n" + b,
       a + b, 2, 0, 2, false},
      {"a line of another version is skipped", "", a + "{\"v\":2,\"id\":\"dd\"}\n", a, 1, 0, 1,
       false},
      {"blank lines and a line end of CR LF", "", "\n" + without_line_end(a) + "\r\n\n",
       a.substr(0, a.size() - 1) + "\r\n", 1, 0, 0, false},
      {"a torn line here is ended before the new lines", a + "{\"v\":1,\"i", b,
       a + "{\"v\":1,\"i\n" + b, 1, 0, 0, false},
      {"a torn line here stays torn when nothing is new", a + "{\"v\"", a, a + "{\"v\"", 0, 1, 0,
       false},
  };
  for (const Case& test : cases) {
    const HistoryMerge merge = merge_history(test.here, test.imported);
    EXPECT_EQ(merge.error, "") << test.name;
    EXPECT_EQ(merge.merged, test.merged) << test.name;
    EXPECT_EQ(merge.lines_taken, test.taken) << test.name;
    EXPECT_EQ(merge.lines_already_here, test.already_here) << test.name;
    EXPECT_EQ(merge.damaged_lines, test.damaged) << test.name;
    EXPECT_EQ(merge.torn_last_line, test.torn) << test.name;
  }
}

TEST(HistoryMerge, RefusesAFileWithoutHistoryLines) {
  const std::string not_history =
      "it is not an answer history: none of its lines is a history line. Nothing was changed.";
  const std::string empty = "This file is empty; nothing was imported.";
  // An id is not enough to make a history line, and a lone torn line does not count as one. The
  // last text has a blank and a CR but no content, so it is refused as empty.
  const std::pair<std::string, std::string> refused[] = {
      {"Lee            Ann    0101" + std::string(28, '0'), not_history},  // a class file
      {"not json\n{\"v\":1,\"id\":\"x\"}\n", not_history},
      {without_line_end(a), not_history},  // one torn line and nothing else
      {"", empty},
      {"\n \r\n\n", empty},
  };
  for (const auto& [imported, error] : refused) {
    const HistoryMerge merge = merge_history(a, imported);
    EXPECT_EQ(merge.error, error) << imported;
    // On a refusal `merged` is empty, not the text here, so a caller must look at `error` before
    // it stores the result.
    EXPECT_EQ(merge.merged, "") << imported;
    EXPECT_EQ(merge.lines_taken, 0) << imported;
  }
}

}  // namespace
}  // namespace drillkit
