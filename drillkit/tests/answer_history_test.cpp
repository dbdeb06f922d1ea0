// The answer history's lines and file: what a line holds and how a reader takes damage, and
// the appends of several tutors at once, torn lines and a disk that fills up.

#include "drillkit/answer_history.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <set>

#include "drillkit_testing/files.h"
#include "drillkit_testing/memory_ceiling.h"
#include "drillkit_testing/scratch_folder.h"
#include "file_test_support.h"

namespace drillkit {
namespace {

using drillkit_testing::read_file;
using drillkit_testing::text_lines;
using drillkit_testing::write_file;
using testing::run_in_child;

// The flag sets right, diagnosis and hint together and is not worked out from typed, which is 12
// for -12 in both cases. Each call takes a new id, so two entries with the same problem still
// differ.
HistoryEntry problem_entry(std::string problem, bool right) {
  HistoryEntry entry;
  entry.id = new_history_id();
  entry.local_time = "2026-03-02T10:00:05.250+01:00";
  entry.last_name = "Łukasz-Ørsted";
  entry.first_name = "Zoë";
  entry.tutor = "timesign";
  entry.option = 3;
  entry.level = 1;
  entry.problem = std::move(problem);
  entry.right_answer = "-12";
  entry.typed = {"12"};
  entry.right = right;
  entry.diagnosis = right ? Diagnosis::none : Diagnosis::sign;
  entry.seconds = 4.25;
  entry.hint_shown = !right;
  return entry;
}

TEST(HistoryLine, EveryFieldReadsBack) {
  HistoryEntry problem = problem_entry("-3 X 4 =", false);
  problem.replay_shown = true;
  problem.finished = false;
  HistoryEntry run;
  run.id = new_history_id();
  run.local_time = "2026-03-02T10:01:00.000+01:00";
  run.tutor = "worth";
  run.option = 4;
  run.level = 2;
  run.kind = EntryKind::run;
  run.run_right = 7;
  run.run_tries = 9;
  run.scored = true;
  for (const HistoryEntry& entry : {problem, run}) {
    const std::string line = history_line(entry);
    // Entries in the file are divided by newlines, so one inside an entry would split it into two
    // damaged lines.
    EXPECT_EQ(line.find('\n'), std::string::npos) << "one line each";
    const auto back = parse_history_line(line);
    ASSERT_TRUE(back) << line;
    // The entries are compared as text: written, parsed and written again. A value the parser
    // dropped or changed would show in the second line.
    EXPECT_EQ(history_line(*back), line);
  }
  EXPECT_NE(history_line(problem).find("\"last_name\":\"Łukasz-Ørsted\""), std::string::npos)
      << "names stay UTF-8 as they are";
}

TEST(HistoryLine, DamagedAndForeignLinesAreSkippedAndCounted) {
  const std::string good = history_line(problem_entry("2 X 3 =", true));
  std::string other_version = good;
  // Five characters replace five, so only the version number differs from the good line.
  other_version.replace(other_version.find("\"v\":1"), 5, "\"v\":9");
  // A number where a whole number belongs: a fraction, and one far beyond an int.
  const auto with_level = [&](const std::string& level) {
    std::string line = good;
    // The 8 skips "level": with its quotes and colon; what stands from there to the next comma is
    // the value to replace.
    const std::size_t at = line.find("\"level\":") + 8;
    return line.replace(at, line.find(',', at) - at, level);
  };
  std::string unknown_diagnosis = good;
  // A right answer has Diagnosis::none, which is written as an empty string; that is the text
  // looked up here.
  unknown_diagnosis.replace(unknown_diagnosis.find("\"diagnosis\":\"\""), 14,
                            "\"diagnosis\":\"luck\"");
  HistoryEntry long_entry = problem_entry("", true);
  // The entry with an empty problem gives the length of everything else. Filling the problem with
  // a's, one byte each in JSON, brings the line to exactly history_line_limit bytes.
  long_entry.problem.assign(history_line_limit - history_line(long_entry).size(), 'a');
  const std::string line_of_the_limit = history_line(long_entry);
  // Each row gives a text, the entries it must yield and the lines it must count as damaged.
  // 4294967297 is 2^32 + 1, which would pass as level 1 if it were cut to 32 bits. The rows beyond
  // the limit add a single blank, harmless to JSON, so that only the length can make the line
  // damaged. A damaged line must not cost the good one after it.
  const struct {
    const char* name;
    std::string text;
    std::size_t entries;
    int damaged;
  } cases[] = {
      {"whole lines", good + "\n" + good + "\n", 2, 0},
      {"blank lines are no damage", "\n" + good + "\n\n", 1, 0},
      {"a torn last line", good + "\n" + good.substr(0, 40), 1, 1},
      {"a torn line inside", good.substr(0, 40) + "\n" + good + "\n", 1, 1},
      {"not JSON", "hello\n" + good + "\n", 1, 1},
      {"JSON but not an object", "[1,2]\n", 0, 1},
      {"a field missing", "{\"v\":1,\"id\":\"x\"}\n", 0, 1},
      {"another version", other_version + "\n", 0, 1},
      {"an unknown diagnosis", unknown_diagnosis + "\n", 0, 1},
      {"a fraction for the level", with_level("1.5") + "\n", 0, 1},
      {"a level beyond any int", with_level("1e33") + "\n", 0, 1},
      {"a level beyond an int", with_level("4294967297") + "\n", 0, 1},
      {"the level written as a whole number", with_level("2") + "\n", 1, 0},
      {"invalid UTF-8", "{\"v\":1,\"id\":\"\xff\"}\n" + good + "\n", 1, 1},
      {"a line as long as the limit", line_of_the_limit + "\n", 1, 0},
      {"a line longer than the limit", line_of_the_limit + " \n" + good + "\n", 1, 1},
      {"a last line longer than the limit", good + "\n" + line_of_the_limit + " ", 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const HistoryReading reading = read_history_text(c.text);
    EXPECT_EQ(reading.entries.size(), c.entries);
    EXPECT_EQ(reading.damaged_lines, c.damaged);
  }
}

TEST(HistoryLine, SignAndSizeOfAWrongNumber) {
  // Size compares the numbers without their signs, so 12 for -12 is wrong in sign alone and 10 for
  // -12 in both. Zero has no sign to get wrong, so 0 for -12 and -3 for 0 count as size only.
  const struct {
    double typed, right;
    Diagnosis expected;
  } cases[] = {
      {-12, -12, Diagnosis::none}, {12, -12, Diagnosis::sign}, {-12, 12, Diagnosis::sign},
      {-10, -12, Diagnosis::size}, {10, 12, Diagnosis::size},  {10, -12, Diagnosis::sign_and_size},
      {0, -12, Diagnosis::size},   {-3, 0, Diagnosis::size},
  };
  for (const auto& c : cases)
    EXPECT_EQ(sign_size_diagnosis(c.typed, c.right), c.expected) << c.typed << " for " << c.right;
}

TEST(HistoryTime, LocalTimeWithItsOffset) {
  const LocalDay day{"2026-03-02", "+01:00"};
  // 36005.25 seconds are 10 hours (36000) and 5.25 seconds.
  EXPECT_EQ(local_time_text(day, 36005.25), "2026-03-02T10:00:05.250+01:00");
  EXPECT_EQ(local_time_text(day, 0), "2026-03-02T00:00:00.000+01:00");
  // To the millisecond, 86399.9996 is 86400.000, a whole day. The clock part goes back to zero
  // while the date stays that of the day passed in.
  EXPECT_EQ(local_time_text(day, 86399.9996), "2026-03-02T00:00:00.000+01:00")
      << "a reading that rounds to midnight wraps, it never shows 24:00";
  const LocalDay today = system_local_day();
  // The values depend on the machine, so only the lengths are checked: 10 for YYYY-MM-DD and 6 for
  // an offset such as +01:00.
  EXPECT_EQ(today.date.size(), 10u);
  EXPECT_EQ(today.utc_offset.size(), 6u);
}

TEST(HistoryTime, OnlyDaysOfTheCalendarAreDates) {
  // 2000 divides by 400 and is a leap year, while 1900 divides only by 100 and is not. The rows
  // with a sign, a blank or a missing digit are texts that a lenient number parser could accept.
  const struct {
    const char* text;
    bool date;
  } cases[] = {
      {"2026-03-02", true},  {"2028-02-29", true},  {"2000-02-29", true},   {"0001-01-01", true},
      {"9999-12-31", true},  {"2026-02-29", false}, {"1900-02-29", false},  {"2026-02-30", false},
      {"2026-04-31", false}, {"2026-13-01", false}, {"2026-00-10", false},  {"2026-01-00", false},
      {"0000-01-01", false}, {"-001-01-01", false}, {"+026-01-01", false},  {"2026-1-01", false},
      {"2026-01-1 ", false}, {"2026/01/01", false}, {"2026-01-011", false}, {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(is_stamp_date(c.text), c.date) << c.text;
}

TEST(HistoryId, IdsDiffer) {
  std::set<std::string> ids;
  for (int i = 0; i < 1000; ++i) ids.insert(new_history_id());
  EXPECT_EQ(ids.size(), 1000u);
  EXPECT_EQ(ids.begin()->size(), 32u);
}

// Every test gets a folder of its own, so no test sees another's history; the file itself does not
// exist until a test or an append makes it.
class HistoryFile : public ::testing::Test {
 protected:
  drillkit_testing::ScratchFolder folder;
  // Built from folder, so it must stay declared after it.
  std::filesystem::path file = folder / "HISTORY.JSONL";
};

TEST_F(HistoryFile, AppendAfterATornLineStartsANewLine) {
  const std::string good = history_line(problem_entry("2 X 3 =", true));
  // The file ends with 30 bytes of a line and no newline. Unless the append puts a newline first,
  // its first line would join the torn piece and be lost with it.
  write_file(file, good + "\n" + good.substr(0, 30));
  ASSERT_EQ(append_history_lines(file, {good, good}).outcome, Recorded::written);
  const std::string text = read_file(file);
  EXPECT_EQ(text, good + "\n" + good.substr(0, 30) + "\n" + good + "\n" + good + "\n");
  std::string error;
  const auto tally = read_history_file(
      file, [](HistoryEntry&&) {}, error);
  ASSERT_TRUE(tally) << error;
  // One entry stood there before and two were appended; the torn piece is the one damaged line.
  EXPECT_EQ(tally->entries, 3);
  EXPECT_EQ(tally->damaged_lines, 1);
}

// The file is read in blocks: lines that a block's end cuts in two, and a line longer than the
// limit that spans several blocks, are read as the same text in memory reads them.
TEST_F(HistoryFile, TheFileReadsAsItsTextDoes) {
  std::string text;
  for (int i = 0; text.size() < 300 * 1024; ++i) {
    text += history_line(problem_entry(std::to_string(i) + " X 3 =", i % 2 == 0)) + "\n";
    // At i = 7, 507 and so on a line beyond the limit follows, by i + 1 bytes: 8, then 508. The
    // differing lengths move the places where the blocks cut the lines after them.
    if (i % 500 == 7) text += std::string(history_line_limit + 1 + i, 'x') + "\n";
  }
  text += history_line(problem_entry("torn", true)).substr(0, 50);
  write_file(file, text);
  std::vector<std::string> from_file;
  std::string error;
  const auto tally = read_history_file(
      file, [&](HistoryEntry&& entry) { from_file.push_back(entry.problem); }, error);
  ASSERT_TRUE(tally) << error;
  const HistoryReading reading = read_history_text(text);
  std::vector<std::string> from_text;
  for (const HistoryEntry& entry : reading.entries) from_text.push_back(entry.problem);
  // Comparing the lists, and not just the counts, also shows entries that came out of order or
  // with a changed problem.
  EXPECT_EQ(from_file, from_text);
  EXPECT_EQ(tally->entries, static_cast<std::int64_t>(reading.entries.size()));
  EXPECT_EQ(tally->damaged_lines, reading.damaged_lines);
  EXPECT_GT(reading.damaged_lines, 2) << "the long lines and the torn one";
}

// A history that is one line of gigabytes (a planted sparse file) is read in a memory that
// could not hold a thousandth of it, and counted as one damaged line.
TEST_F(HistoryFile, AHugeLineIsReadInLittleMemory) {
  SKIP_WHERE_MEMORY_CEILINGS_DO_NOT_APPLY();
  const std::string good = history_line(problem_entry("2 X 3 =", true));
  {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    // Writing a newline at offset 2^30 leaves a hole before it that takes no disk space and reads
    // as zero bytes. The first line is therefore 1 GiB long, and a good entry follows it.
    constexpr off_t hole = off_t{1} << 30;
    ASSERT_EQ(::pwrite(fd, "\n", 1, hole), 1);
    const std::string after = good + "\n";
    ASSERT_EQ(::pwrite(fd, after.data(), after.size(), hole + 1),
              static_cast<ssize_t>(after.size()));
    ::close(fd);
  }
  // The limit applies to the whole process and its hard part cannot be raised again without
  // privilege, so a child takes it on. Its ceiling is 64 MiB against a line of 1 GiB. The results
  // tell failures apart: 9 when the limit could not be set, 1 when the read failed, 2 when the
  // counts were wrong.
  const int status = run_in_child([&] {
    constexpr rlim_t memory_bytes = rlim_t{64} << 20;
    const rlimit limit{memory_bytes, memory_bytes};
    if (::setrlimit(RLIMIT_DATA, &limit) != 0) return 9;
    std::string error;
    const auto tally = read_history_file(
        file, [](HistoryEntry&&) {}, error);
    if (!tally) return 1;
    return tally->entries == 1 && tally->damaged_lines == 1 ? 0 : 2;
  });
  EXPECT_EQ(status, 0);
}

TEST_F(HistoryFile, OnlyARegularFileIsWritten) {
  const auto target = folder / "elsewhere";
  write_file(target, "");
  std::filesystem::create_symlink(target, file);
  EXPECT_EQ(append_history_lines(file, {"{}"}).fault, "is a symbolic link; not written");
  // The fault text alone would not show that nothing was written through the link, so the target
  // is read as well.
  EXPECT_EQ(read_file(target), "");
  std::filesystem::remove(file);
  // A hard link is a regular file in every other respect; only its count of names gives it away.
  std::filesystem::create_hard_link(target, file);
  EXPECT_EQ(append_history_lines(file, {"{}"}).fault,
            "is a file with more than one name (a hard link); not written");
  EXPECT_EQ(read_file(target), "");
  std::filesystem::remove(file);
  std::filesystem::create_directory(file);
  EXPECT_EQ(append_history_lines(file, {"{}"}).fault, "is a folder; not written");
}

// A disk that fills up in the middle of an append: the limit on the file's size makes the
// write short, as a full disk does. The lines before stay whole with no part of the failed
// write after them, and a later append that fits is written whole.
TEST_F(HistoryFile, AShortWriteLeavesNoPartOfTheLines) {
  const std::string good = history_line(problem_entry("2 X 3 =", true));
  const std::string before = good + "\n";
  const auto messages = folder / "stderr";
  // room_bytes is how far the file may grow. In the last row the first flush brings two lines and
  // there is room for one, so neither stays, not even the one that would fit. The single line of
  // the second flush then has that same room and is written.
  const struct {
    const char* name;
    rlim_t room_bytes;
    std::vector<std::string> problems_after;
  } cases[] = {
      {"no room", 0, {"2 X 3 ="}},
      {"room for part of a line", 10, {"2 X 3 ="}},
      {"room for one line of the two", good.size() + 20, {"2 X 3 =", "2 X 6 ="}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts each case again from one whole line, whatever the case before appended.
    write_file(file, before);
    const int status = run_in_child([&] {
      // The child's stderr goes to a file, where the parent can read the message after the child
      // has ended.
      std::FILE* out = std::freopen(messages.c_str(), "w", stderr);
      // Growing a file past RLIMIT_FSIZE sends SIGXFSZ, which ends the process by default. With
      // the signal ignored, the write fails with EFBIG instead, whose text is the "File too large"
      // expected below.
      std::signal(SIGXFSZ, SIG_IGN);
      const rlim_t limit_bytes = before.size() + c.room_bytes;
      const rlimit limit{limit_bytes, limit_bytes};
      if (out == nullptr || ::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 9;
      // A fixed day keeps the entries' time stamps independent of the machine's clock.
      AnswerHistory history{file, [] { return LocalDay{"2026-03-02", "+01:00"}; }};
      history.add(problem_entry("2 X 4 =", true), 36000);
      history.add(problem_entry("2 X 5 =", true), 36001);
      history.flush();
      history.add(problem_entry("2 X 6 =", true), 36002);
      history.flush();
      return 0;
    });
    EXPECT_EQ(status, 0) << "the lesson goes on";
    const std::string after = read_file(file);
    EXPECT_TRUE(after.starts_with(before));
    EXPECT_TRUE(after.ends_with("\n"));
    const HistoryReading reading = read_history_text(after);
    EXPECT_EQ(reading.damaged_lines, 0);
    std::vector<std::string> problems;
    for (const HistoryEntry& entry : reading.entries) problems.push_back(entry.problem);
    EXPECT_EQ(problems, c.problems_after);
    // Where there is no room, both flushes fail, yet the message must come once.
    EXPECT_EQ(read_file(messages), file.string() + ": cannot write: File too large\n")
        << "one line, however many writes fail";
  }
}

// Several tutors of a class append at the same moment: every line arrives whole, none lost.
TEST_F(HistoryFile, ProcessesAppendingAtOnceLoseNoLine) {
  constexpr int process_count = 4, rounds = 150;
  std::vector<pid_t> children;
  for (int p = 0; p < process_count; ++p) {
    const pid_t child = ::fork();
    // The child leaves by _exit and so never reaches the parent's checks or the fixture's
    // destructor, which would delete the folder while the others still write in it.
    if (child == 0) {
      AnswerHistory history{file, [] { return LocalDay{"2026-03-02", "+00:00"}; }};
      // The flush is left out after rounds 1, 4, 7 and so on, so the line of round 0 goes out
      // alone and those of rounds 1 and 2 go together.
      for (int round = 0; round < rounds; ++round) {
        history.add(problem_entry(std::to_string(p) + " X " + std::to_string(round), true),
                    36000 + round);
        // One line or three in a write, so that appends of different lengths meet.
        if (round % 3 != 1) history.flush();
      }
      history.flush();
      ::_exit(0);
    }
    children.push_back(child);
  }
  // All children must have ended before the file is read, or lines still to come would look lost.
  for (const pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const HistoryReading reading = read_history_text(read_file(file));
  EXPECT_EQ(reading.damaged_lines, 0);
  // 4 processes with 150 rounds each make 600 entries.
  ASSERT_EQ(reading.entries.size(), std::size_t{process_count * rounds});
  std::set<std::string> problems, ids;
  for (const HistoryEntry& entry : reading.entries) {
    problems.insert(entry.problem);
    ids.insert(entry.id);
  }
  // Each problem text holds the process and the round, so 600 different ones mean that none is
  // missing and none came twice.
  EXPECT_EQ(problems.size(), std::size_t{process_count * rounds});
  // The ids are made in forked children. A generator that went on from a state copied at the fork
  // would give the same ids in several of them.
  EXPECT_EQ(ids.size(), std::size_t{process_count * rounds});
}

}  // namespace
}  // namespace drillkit

namespace drillkit {
namespace {

// What the school-wide store is sent: whole lines only, from where the last send ended.
TEST_F(HistoryFile, TheTailHoldsWholeLinesFromTheMark) {
  write_file(file, "one\ntwo\nthr");
  // "one" and "two" take 4 bytes each with their newlines, so 4 is the start of "two" and 8 the
  // end of the last whole line. The end offset stays at 8, before the torn "thr", so that a later
  // call can send that line once it is whole. 99 lies beyond the 11 bytes of the file, and reading
  // starts again from 0.
  const struct {
    const char* name;
    std::uint64_t offset;
    std::size_t max_bytes;
    std::vector<std::string> lines;
    std::uint64_t end_offset;
  } cases[] = {
      {"from the start, without the torn line", 0, history_tail_bytes, {"one", "two"}, 8},
      {"from the mark", 4, history_tail_bytes, {"two"}, 8},
      {"nothing new", 8, history_tail_bytes, {}, 8},
      {"a mark past the end: a new file, sent again", 99, history_tail_bytes, {"one", "two"}, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    const auto tail = read_history_tail(file, c.offset, error, c.max_bytes);
    ASSERT_TRUE(tail) << error;
    EXPECT_EQ(tail->lines, c.lines);
    EXPECT_EQ(tail->end_offset, c.end_offset);
  }
}

// A long tail is taken a part at a time: each call goes on where the one before ended, and
// together they take every line once.
TEST_F(HistoryFile, ALongTailComesInParts) {
  std::string text;
  std::vector<std::string> written;
  for (int i = 0; i < 40000; ++i) {
    written.push_back("line " + std::to_string(i));
    text += written.back() + "\n";
    // This line goes into the text but not into written, so the comparison fails if it is sent.
    if (i == 20000) text += std::string(history_line_limit + 1, 'x') + "\n";
  }
  write_file(file, text);
  std::vector<std::string> sent;
  std::uint64_t mark = 0;
  int calls = 0;
  for (;; ++calls) {
    std::string error;
    // Lines here are at most 11 bytes with the newline, so the 40000 of them come to over 400 KB,
    // and parts of 100 KB need several calls.
    const auto tail = read_history_tail(file, mark, error, 100 * 1024);
    ASSERT_TRUE(tail) << error;
    if (tail->lines.empty()) break;
    EXPECT_LE(tail->lines.size(), 30000u) << "a part, not the whole";
    sent.insert(sent.end(), tail->lines.begin(), tail->lines.end());
    // Going on from anywhere but the returned offset would repeat lines or leave some out.
    mark = tail->end_offset;
  }
  EXPECT_EQ(sent, written) << "the line beyond the limit is passed over";
  // The mark has to reach the end of the file, which also means that it moved past the overlong
  // line and did not stick there.
  EXPECT_EQ(mark, text.size());
  EXPECT_GT(calls, 3);
}

TEST_F(HistoryFile, TheSentMarkReadsBackAndADamagedOneIsZero) {
  const auto mark = folder / "HISTORY.SENT";
  EXPECT_EQ(read_sent_mark(mark), 0u) << "missing";
  ASSERT_EQ(write_sent_mark(mark, 123456), "");
  EXPECT_EQ(read_sent_mark(mark), 123456u);
  ASSERT_EQ(write_sent_mark(mark, 7), "");
  // 7 is shorter than the mark before it: written over the old text in place, it would leave
  // "7\n3456\n".
  EXPECT_EQ(read_file(mark), "7\n") << "replaced whole";
  // A mark that is not wholly a number counts as 0, which sends the history again from its start.
  // "12x" must not be taken as 12, nor -5 turned into a huge unsigned offset.
  for (const char* damaged : {"", "abc\n", "12x\n", "-5\n"}) {
    write_file(mark, damaged);
    EXPECT_EQ(read_sent_mark(mark), 0u) << damaged;
  }
}

}  // namespace
}  // namespace drillkit
