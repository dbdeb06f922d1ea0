// A student's data given out and removed, and the history's retention: against a class folder
// made by the test, and with tutors recording into it meanwhile.
#include "drillkit/student_data.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <set>

#include "drillkit/class_folder.h"
#include "drillkit/class_list.h"
#include "drillkit/history_retention.h"
#include "drillkit/student_file.h"
#include "drillkit_testing/files.h"
#include "drillkit_testing/scratch_folder.h"
#include "file_test_support.h"
#include "locked_rewrite.h"

namespace drillkit {
namespace {

using drillkit_testing::read_file;
// Builds one record of the class file from last name, first name and a string of 32 score digits.
constexpr auto stored = drillkit_testing::student_record;
using drillkit_testing::text_lines;
using drillkit_testing::write_file;

// Gives a history line without its newline, which callers that write the file themselves add. Only
// names, day and id vary, so the tests can tell lines apart by id and age them by day.
std::string line_of(const std::string& last, const std::string& first, const std::string& day,
                    const std::string& id) {
  HistoryEntry entry;
  entry.id = id;
  entry.local_time = day + "T10:00:00.000+00:00";
  entry.last_name = last;
  entry.first_name = first;
  entry.tutor = "timesign";
  entry.option = 3;
  entry.level = 1;
  entry.problem = "-3 X 4 =";
  entry.right_answer = "-12";
  entry.typed = {"12"};
  return history_line(entry);
}

// A class folder: Ann Lee's record between two others' (one "ann lee", a different record by
// the record's rule), her lines among theirs, a damaged line, a blank one, and the class list
// with her PIN.
class StudentData : public ::testing::Test {
 protected:
  void SetUp() override {
    // Ann's record is the second of three, and the third differs from hers only in case. The
    // export test expects position 2, and the deletion test expects both neighbours to stay
    // unchanged.
    write_file(class_file, stored("Ng", "Bob", std::string(32, '1')) +
                               stored("Lee", "Ann", "0504" + std::string(28, '0')) +
                               stored("lee", "ann", std::string(32, '2')));
    // Ann's lines stand at indexes 1 and 5, which the deletion test relies on. The damaged line
    // contains her names but cannot be parsed, so it is counted as damaged and never taken for
    // hers. The blank line counts as neither.
    history_lines = {line_of("Ng", "Bob", "2026-03-01", "b1"),
                     line_of("Lee", "Ann", "2026-03-01", "a1"),
                     "{\"v\":1,\"id\":\"a damaged line with Lee and Ann in it",
                     line_of("lee", "ann", "2026-03-02", "x1"),
                     "   ",
                     line_of("Lee", "Ann", "2026-03-03", "a2"),
                     line_of("Ng", "Bob", "2026-03-03", "b2")};
    std::string text;
    for (const std::string& line : history_lines) text += line + "\n";
    write_file(history, text);
    ClassList list;
    list.pins = true;
    // The class list takes the first name first, while RecordNames, stored and line_of take the
    // last name first. An empty string returned means success.
    ASSERT_EQ(add_to_class_list(list, {"Ann", "Lee", "", "", ""}), "");
    ASSERT_EQ(add_to_class_list(list, {"Bob", "Ng", "", "", ""}), "");
    // Ann was added first, so she is students[0]. The export test later searches the whole output
    // for the beginning of this hash.
    list.students[0].pin_hash =
        "pbkdf2-sha256$1000$AAECAwQFBgcICQoLDA0ODw==$IkDqKiJ1SjxGEDVu+OTXrPJa8qw9LRGGbel6i3gSxSw=";
    ASSERT_EQ(write_class_list(class_list_in(folder.path()), list), "");
  }

  // Must stay above the two paths: members are initialised in the order they are declared, and
  // both paths are made from folder.path().
  drillkit_testing::ScratchFolder folder;
  std::filesystem::path class_file = class_file_in(folder.path());
  std::filesystem::path history = history_file_in(folder.path());
  std::vector<std::string> history_lines;
  const RecordNames ann{"Lee", "Ann"};
};

TEST_F(StudentData, TheTeachersNamesAreTheRecords) {
  struct Case {
    const char* last;
    const char* first;
    RecordNames record;
  };
  ClassList list;
  ASSERT_EQ(add_to_class_list(list, {"Alexandra", "Smith", "Alexana", "", ""}), "");
  // This replaces the list written by SetUp, so Ann and Bob are no longer listed and the Lee cases
  // are settled by the records in the class file alone.
  ASSERT_EQ(write_class_list(class_list_in(folder.path()), list), "");
  // "LEE", "ANN" equals no record exactly, so the first one that differs only in case is taken:
  // "Lee", "Ann" stands before "lee", "ann" in the file. With no match at all the typed names are
  // used, the first name cut to seven letters as in "Christo".
  const Case cases[] = {
      {"Smith", "Alexandra", {"Smith", "Alexana"}},  // the list's short form
      {"SMITH", "alexandra", {"Smith", "Alexana"}},
      {"Lee", "Ann", {"Lee", "Ann"}},  // the exact record first
      {"lee", "ann", {"lee", "ann"}},
      {"LEE", "ANN", {"Lee", "Ann"}},            // else the first of another case
      {"Oh", "Christopher", {"Oh", "Christo"}},  // else the names, as the record cuts them
  };
  for (const Case& c : cases)
    EXPECT_EQ(requested_student(folder.path(), c.last, c.first), c.record)
        << c.last << " " << c.first;
}

TEST_F(StudentData, AnExportHoldsEverythingKeptAboutTheStudentAndNoPin) {
  const std::filesystem::path out = folder / "ann.json";
  std::string error;
  const auto counts = export_student_data(folder.path(), ann, out, error);
  ASSERT_TRUE(counts) << error;
  // One record and two lines, because "lee", "ann" counts as another student. The damaged line is
  // reported by number only, since nobody can say whose it is.
  EXPECT_EQ(counts->records, 1);
  EXPECT_EQ(counts->history_lines, 2);
  EXPECT_TRUE(counts->listed);
  EXPECT_EQ(counts->damaged_lines, 1);
  struct stat info {};
  ASSERT_EQ(::stat(out.c_str(), &info), 0);
  // The mask drops the file type bits of st_mode and leaves the permissions alone.
  EXPECT_EQ(info.st_mode & 0777, 0600u) << "a child's data, for its owner's eyes only";

  const std::string text = read_file(out);
  const auto json = nlohmann::json::parse(text);
  EXPECT_EQ(json["student"]["last_name"], "Lee");
  ASSERT_EQ(json["records"].size(), 1u);
  // Records are numbered from 1 in the order of the class file, and hers is the second.
  EXPECT_EQ(json["records"][0]["record"], 2);
  EXPECT_EQ(json["records"][0]["scores"], "0504" + std::string(28, '0'));
  EXPECT_EQ(json["records"][0]["results"][0]["status"], "passed");
  std::vector<std::string> ids;
  for (const auto& line : json["history"]) ids.push_back(line["id"]);
  EXPECT_EQ(ids, (std::vector<std::string>{"a1", "a2"})) << "not \"ann lee\"'s line";
  EXPECT_EQ(json["class_list"]["pin"], "set");
  // Searching the raw text instead of one field catches the hash wherever it might turn up in the
  // document.
  EXPECT_EQ(text.find("pbkdf2"), std::string::npos) << "no PIN hash leaves the class folder";
  EXPECT_EQ(json["damaged_history_lines"], 1);
}

TEST_F(StudentData, AnExportOfAFolderWithNothingIsEmpty) {
  drillkit_testing::ScratchFolder empty;
  std::string error;
  // The folder has no class file, history or list. Missing files count as holding nothing, so the
  // export still succeeds, with empty arrays and a null class list.
  const auto counts = export_student_data(empty.path(), ann, empty / "ann.json", error);
  ASSERT_TRUE(counts) << error;
  const auto json = nlohmann::json::parse(read_file(empty / "ann.json"));
  EXPECT_TRUE(json["records"].empty());
  EXPECT_TRUE(json["history"].empty());
  EXPECT_TRUE(json["class_list"].is_null());
}

TEST_F(StudentData, DeletingLeavesEveryoneElsesDataAsItWas) {
  ::chmod(class_file.c_str(), 0660);
  // HISTORY.SENT holds a byte offset into the history as decimal text. Lines removed before that
  // offset shift everything behind them, so the deletion has to move the mark as well. The value
  // expected below is the length of the four kept lines plus their four newlines.
  write_file(folder / "HISTORY.SENT",
             std::to_string(read_file(history).find("2026-03-03") - 50) + "\n");
  std::string error;
  const auto counts = delete_student_data(folder.path(), ann, error);
  ASSERT_TRUE(counts) << error;
  EXPECT_EQ(counts->records, 1);
  EXPECT_EQ(counts->history_lines, 2);
  EXPECT_TRUE(counts->listed);
  EXPECT_EQ(counts->damaged_lines, 1);

  EXPECT_EQ(read_file(class_file),
            stored("Ng", "Bob", std::string(32, '1')) + stored("lee", "ann", std::string(32, '2')));
  struct stat info {};
  ASSERT_EQ(::stat(class_file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0660u) << "the students may write it as before";
  // Erased from the back: taking out index 1 first would move Ann's second line from 5 to 4.
  std::vector<std::string> kept = history_lines;
  kept.erase(kept.begin() + 5);
  kept.erase(kept.begin() + 1);
  EXPECT_EQ(text_lines(read_file(history)), kept) << "the others' lines byte for byte, in order";
  // The mark stood inside the lines before Ann's second one; one of hers went before it.
  EXPECT_EQ(
      read_file(folder / "HISTORY.SENT"),
      std::to_string(kept[0].size() + kept[1].size() + kept[2].size() + kept[3].size() + 4) + "\n");
  std::string list_error;
  const auto list = read_class_list(class_list_in(folder.path()), list_error);
  ASSERT_TRUE(list);
  ASSERT_EQ(list->list.students.size(), 1u);
  EXPECT_EQ(list->list.students[0].first_name, "Bob");
  EXPECT_EQ(
      testing::folder_entries(folder.path()),
      (std::vector<std::string>{"CLASSLIST.CSV", "HISTORY.JSONL", "HISTORY.SENT", "STUDENTS.DAT"}))
      << "no temporary file is left";

  // Once more: nothing of hers is left, nothing else goes.
  const auto again = delete_student_data(folder.path(), ann, error);
  // Deleting a student who has nothing left is a success with counts of zero, not an error, so a
  // removal can be repeated.
  ASSERT_TRUE(again) << error;
  EXPECT_EQ(again->records + again->history_lines, 0);
  EXPECT_EQ(text_lines(read_file(history)), kept);
}

TEST_F(StudentData, AClassListWithAFaultStopsTheDeletionBeforeAnythingIsGone) {
  // The two rows differ only in case, which the list does not allow. The list therefore has to be
  // checked before the class file or the history is touched, or a refusal would leave the student
  // half removed.
  write_file(class_list_in(folder.path()), "first_name,last_name\nAnn,Lee\nann,lee\n");
  const std::string before = read_file(class_file) + read_file(history);
  std::string error;
  EXPECT_FALSE(delete_student_data(folder.path(), ann, error));
  EXPECT_NE(error.find("mend the list first"), std::string::npos) << error;
  EXPECT_EQ(read_file(class_file) + read_file(history), before);
}

// Tutors record into the class file and append to the history while a teacher removes
// students' data: every record and line of theirs is there afterwards, and the files are whole.
TEST_F(StudentData, RecordersMeanwhileLoseNothing) {
  // The recorders make 600 results between them while 60 students are removed one at a time, so
  // rewrites and appends overlap again and again.
  constexpr int recorders = 4, runs = 150, removed = 60;
  std::string seeded_records, seeded_lines;
  for (int i = 0; i < removed; ++i) {
    seeded_records += stored("Gone", "S" + std::to_string(i), std::string(32, '3'));
    seeded_lines +=
        line_of("Gone", "S" + std::to_string(i), "2026-03-04", "g" + std::to_string(i)) + "\n";
  }
  // The seeding uses plain writes that replace the whole file, so it has to be finished before the
  // first recorder is forked.
  write_file(class_file, read_file(class_file) + seeded_records);
  write_file(history, read_file(history) + seeded_lines);
  std::vector<pid_t> children;
  for (int r = 0; r < recorders; ++r) {
    const pid_t child = ::fork();
    if (child == 0) {
      // The child works on its own copy of the test process. It leaves through _exit, which runs
      // no destructors or exit handlers, so it neither cleans up the fixture nor reports test
      // results. Status 2 tells the parent that an append failed.
      HandOver record;
      record.last_name = "Rec";
      record.first_name = "R" + std::to_string(r);
      for (int run = 1; run <= runs; ++run) {
        // The remainder keeps the value to two digits, and the last run, 150, leaves 50. The check
        // of each recorder's record below looks for that 50 followed by 01.
        record_result(class_file, record, 2, 1, run % 100, 1);
        const std::string id = "r" + std::to_string(r) + "-" + std::to_string(run);
        if (!append_history_lines(history, {line_of("Rec", record.first_name, "2026-03-04", id)})
                 .empty())
          ::_exit(2);
      }
      ::_exit(0);
    }
    children.push_back(child);
  }
  // The removals begin once the tutors are recording, and go on while they do.
  while (read_file(history).find("\"r0-1\"") == std::string::npos) ::usleep(1000);
  for (int i = 0; i < removed; ++i) {
    std::string error;
    ASSERT_TRUE(delete_student_data(folder.path(), {"Gone", "S" + std::to_string(i)}, error))
        << error;
  }
  for (pid_t child : children) {
    int status = 0;
    // Waiting for every child comes before the files are read, since a recorder still at work
    // could change them between the checks.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }

  const std::string file = read_file(class_file);
  ASSERT_EQ(file.size() % student_record_size, 0u) << "whole records only";
  std::set<std::string> names;
  for (std::size_t at = 0; at < file.size(); at += student_record_size) {
    const std::string record = file.substr(at, student_record_size);
    // The first 22 bytes hold the names. A name seen twice would mean that a recorder failed to
    // find its record during a rewrite and added another.
    EXPECT_TRUE(names.insert(record.substr(0, 22)).second) << "one record a student: " << record;
    EXPECT_NE(record.substr(0, 4), "Gone");
    if (record.starts_with("Rec")) {
      EXPECT_EQ(record.substr(30, 4), "5001") << record;
    }
  }
  // The three students of the fixture and one record for each recorder; none of the removed ones
  // may have come back.
  EXPECT_EQ(names.size(), 3u + recorders);
  std::set<std::string> ids;
  for (const std::string& line : text_lines(read_file(history))) {
    if (line.find_first_not_of(' ') == std::string::npos) continue;
    // The fixture's damaged line gives no entry and is passed over, so only readable lines add
    // their ids.
    if (const auto entry = parse_history_line(line)) ids.insert(entry->id);
  }
  for (int r = 0; r < recorders; ++r)
    for (int run = 1; run <= runs; ++run)
      EXPECT_TRUE(ids.contains("r" + std::to_string(r) + "-" + std::to_string(run)))
          << "r" << r << "-" << run;
}

TEST(LineFilter, KeepsOrLeavesOutWholeLinesAndMovesAnOffset) {
  struct Case {
    const char* name;
    // The text is fed block by block and may be cut anywhere, so one line can be spread over
    // several blocks and still has to be judged as a whole.
    std::vector<std::string> blocks;
    // Counts bytes of the whole input, and new_offset counts bytes of what was kept. In
    // "a\nx\nb\n" the offset 4 is the start of b; with "x\n" gone it becomes 2. An offset inside a
    // kept line goes back to that line's start, as 6 does to 4 in "aaa\nbbb\n". With no offset
    // given, none comes back.
    std::optional<std::uint64_t> offset;
    std::string kept;
    std::optional<std::uint64_t> new_offset;
  };
  // "x" lines are left out.
  const Case cases[] = {
      {"lines in one block", {"a\nx\nb\n"}, 4, "a\nb\n", 2},
      {"lines across blocks", {"a", "a\nx", "x\nb", "b\n"}, std::nullopt, "aa\nbb\n", std::nullopt},
      {"an offset inside a line: it is taken again", {"aaa\nbbb\n"}, 6, "aaa\nbbb\n", 4},
      {"an offset at the end", {"a\nx\nb\n"}, 6, "a\nb\n", 4},
      {"an offset after a left-out line", {"x\na\n"}, 2, "a\n", 0},
      {"a torn last line stays", {"x\nb"}, 2, "b", 0},
      {"a line too long to judge stays", {"x\n", "xxxxxxxx", "xx\nx\n"}, 13, "xxxxxxxxxx\n", 11},
  };
  for (const Case& c : cases) {
    drillkit_testing::ScratchFolder folder;
    LineFilter filter(
        [](std::string_view line) { return !line.starts_with('x') || line.size() > 6; }, 6,
        c.offset);
    FileReplacement out(folder / "out");
    for (const std::string& block : c.blocks) filter.feed(block, out);
    // No more blocks follow, which settles a last line without a newline, such as the b of "x\nb".
    // It has to come before the commit, or that line would be missing from the file.
    filter.finish(out);
    ASSERT_EQ(out.commit(0600), "") << c.name;
    EXPECT_EQ(read_file(folder / "out"), c.kept) << c.name;
    EXPECT_EQ(filter.new_offset(), c.new_offset) << c.name;
  }
}

TEST(HistoryRetention, TheFirstDayKept) {
  struct Case {
    const char* today;
    int days;
    const char* first;
  };
  // The day is today less the number of days, by the calendar: one day before 1 March is the 28th
  // in 2026 and the 29th in 2024, and ten days before 5 January falls in the old year.
  const Case cases[] = {{"2026-03-31", 30, "2026-03-01"},
                        {"2026-03-01", 1, "2026-02-28"},
                        {"2024-03-01", 1, "2024-02-29"},
                        {"2027-01-05", 10, "2026-12-26"},
                        {"2026-12-20", 365, "2025-12-20"}};
  for (const Case& c : cases) EXPECT_EQ(first_kept_day(c.today, c.days), c.first) << c.today;
}

TEST(HistoryRetention, OnlyTheSystemsSettingsSetTheDays) {
  // Makes settings from either file, both or neither. The last member of each entry is true for
  // the system's file, which is how the two are told apart.
  auto settings = [](std::optional<std::string> user, std::optional<std::string> system) {
    UserSettings made;
    if (user) made.files.push_back({"user", *user, false});
    if (system) made.files.push_back({"system", *system, true});
    return made;
  };
  EXPECT_EQ(history_days_setting(settings("history_days = 1", "history_days = 30")), 30);
  EXPECT_EQ(history_days_setting(settings("history_days = 1", std::nullopt)), std::nullopt)
      << "a student's own file would drop the class's history";
  // Only a whole number above zero counts. Anything else leaves the setting unset instead of being
  // read in part, so "30d" is not taken as 30.
  for (const char* not_days : {"history_days = 0", "history_days = -3", "history_days = 30d",
                               "history_days = thirty", "history_days = 1.5"})
    EXPECT_EQ(history_days_setting(settings(std::nullopt, not_days)), std::nullopt) << not_days;
}

TEST_F(StudentData, TheNextWriteDropsTheLinesOlderThanTheDaysKept) {
  struct stat before {};
  ::stat(history.c_str(), &before);
  // Starts at -1 so that the 0 expected below shows the call really set it.
  std::int64_t dropped = -1;
  // The oldest lines are from 2026-03-01 itself, and the given day is kept, so nothing is dropped.
  // An unchanged inode then shows that no new file was put in its place.
  EXPECT_EQ(drop_history_before(history, "2026-03-01", dropped), "");
  EXPECT_EQ(dropped, 0);
  struct stat unchanged {};
  ::stat(history.c_str(), &unchanged);
  EXPECT_EQ(unchanged.st_ino, before.st_ino) << "nothing old: the file is not even rewritten";

  // The clock is passed in and fixed at 2026-03-05, so the result does not depend on the day the
  // test runs.
  AnswerHistory writer(history, [] { return LocalDay{"2026-03-05", "+00:00"}; });
  writer.keep_days = 3;  // from 2026-03-02 on
  HistoryEntry entry = *parse_history_line(line_of("Oh", "Kim", "2026-03-05", "k1"));
  writer.add(entry, 36000);
  writer.flush();
  std::vector<std::string> ids;
  for (const std::string& line : text_lines(read_file(history)))
    if (const auto read = parse_history_line(line)) ids.push_back(read->id);
  // x1, a2 and b2 are left from the fixture and k1 is new. The damaged and the blank line have no
  // id and are not counted here.
  EXPECT_EQ(ids.size(), 4u);
  EXPECT_EQ(ids.front(), "x1") << "the lines of 2026-03-01 are gone";
  EXPECT_NE(read_file(history).find("a damaged line"), std::string::npos)
      << "a line that cannot be read is no one's to drop";
}

}  // namespace
}  // namespace drillkit
