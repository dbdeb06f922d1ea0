/*
 * Checks how the result of one run travels from a HandOver into a class file of fixed-width
 * records and back. Tests plant exact bytes in a scratch folder, call record_result,
 * read_student_scores or list_students, then compare the file's bytes, the hand-over's score_table
 * and the message given. A record is 54 bytes: 15 of last name, 7 of first name, then eight groups
 * of two digits tried and two digits right. The group of program p, level l starts at byte 22 +
 * 8(p - 1) + 4(l - 1), which is where the offsets below come from. Resource limits, a full disk,
 * competing writers and kills are played out in child processes, so that the test process itself
 * survives them.
 */
#include "drillkit/student_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <functional>
#include <map>
#include <random>
#include <vector>

#include "drillkit_testing/files.h"
#include "drillkit_testing/memory_ceiling.h"
#include "drillkit_testing/scratch_folder.h"
#include "file_test_support.h"
#include "student_record_blocks.h"

namespace drillkit {
namespace {

using drillkit_testing::read_file;
using drillkit_testing::ScratchFolder;
using drillkit_testing::write_file;
using testing::run_in_child;
using testing::stored;
using testing::student;

// The score part of a record for a student who has tried nothing: eight groups of "0000".
const std::string zeros(32, '0');

// GoogleTest builds a new fixture object for each test, so no class file is carried over from one
// test to the next.
class StudentFile : public ::testing::Test {
 protected:
  ScratchFolder folder;
  // Initialised from folder, so it must stay declared after it: members are initialised in order
  // of declaration.
  const std::filesystem::path file = folder / "STUDENTS.DAT";
};

TEST_F(StudentFile, NewFileGetsRecordOneWithTheRun) {
  // A file that is missing and one of no bytes must end the same way, as a single record with the
  // run in it.
  for (bool exists : {false, true}) {
    SCOPED_TRACE(exists ? "empty file" : "missing file");
    std::filesystem::remove(file);
    if (exists) write_file(file, "");
    HandOver record = student("Smith", "Ann");
    record_result(file, record, 2, 1, 5, 4);
    // Program 2, level 1 is the third group, so eight zeros come before "0504" and 20 after it: 8
    // + 4 + 20 = 32 digits.
    EXPECT_EQ(read_file(file), stored("Smith", "Ann",
                                      "00000000"
                                      "0504" +
                                          std::string(20, '0')));
    EXPECT_EQ(record.score_table[2][1][item_tries], 5);
    EXPECT_EQ(record.score_table[2][1][item_right], 4);
    // Even the slot of the run keeps status 3, not tried, although 4 right of 5 would pass: the
    // status is worked out from the scores stored before the run.
    for (int p = 1; p <= 4; ++p)
      for (int l = 1; l <= 2; ++l) EXPECT_EQ(record.score_table[p][l][item_status], 3);
  }
}

TEST_F(StudentFile, NewStudentIsAppendedAsRecordFour) {
  // The third record holds ones and not zeros, so that a write landing in a neighbour's scores
  // would show up in the comparison.
  const std::string three = stored("Able", "Amy", zeros) + stored("Baker", "Bo", zeros) +
                            stored("Cole", "Cy", std::string(32, '1'));
  write_file(file, three);
  HandOver record = student("Dunn", "Di");
  record_result(file, record, 3, 2, 7, 6);
  const std::string bytes = read_file(file);
  // Three records of 54 bytes take 162, and the fourth brings the file to 216.
  ASSERT_EQ(bytes.size(), 216u);
  EXPECT_EQ(bytes.substr(0, 162), three);
  // Program 3, level 2 is the sixth group, so five groups, 20 digits, stand before "0706" and two
  // groups after it.
  EXPECT_EQ(bytes.substr(162), stored("Dunn", "Di", std::string(20, '0') + "0706" + "00000000"));
}

// Covers each status from stored digits: 1 is passed, 2 is tried and 3 is not tried.
TEST_F(StudentFile, StatusOfEachStoredGroup) {
  // Groups in file order: numline 1, 2, timesign 1, 2, worth 1, 2, balance 1, 2.
  write_file(file, stored("Ng", "Al",
                          "0504"
                          "0404"
                          "0000"
                          "0810"
                          "1007"
                          "0500"
                          "9999"
                          "0100"));
  HandOver record = student("Ng", "Al");
  read_student_scores(file, record);
  struct Expected {
    int program, level, tries, right, status;
  };
  // The pairs sit at the edges of the rule: 4 of 4 is all right but under five tries, so 2; 10
  // right of 8 tries is over 80 percent, so 1; 7 of 10 falls short, so 2; only 0 of 0 gives 3.
  const Expected expected[] = {{1, 1, 5, 4, 1},   {1, 2, 4, 4, 2},  {2, 1, 0, 0, 3},
                               {2, 2, 8, 10, 1},  {3, 1, 10, 7, 2}, {3, 2, 5, 0, 2},
                               {4, 1, 99, 99, 1}, {4, 2, 1, 0, 2}};
  for (const Expected& e : expected) {
    const auto& slot = record.score_table[e.program][e.level];
    EXPECT_EQ(slot[item_tries], e.tries) << e.program << "," << e.level;
    EXPECT_EQ(slot[item_right], e.right) << e.program << "," << e.level;
    EXPECT_EQ(slot[item_status], e.status) << e.program << "," << e.level;
  }
}

// Pins both bounds as inclusive: five tries are enough and exactly 80 percent passes, so 5 and 4
// pass while 4 and 4 do not.
TEST(ScoreStatus, EightyPercentOfFiveOrMorePasses) {
  EXPECT_EQ(score_status(0, 0), status_not_tried);
  EXPECT_EQ(score_status(4, 4), status_tried);
  EXPECT_EQ(score_status(5, 4), status_passed);
  EXPECT_EQ(score_status(5, 3), status_tried);
  EXPECT_EQ(score_status(10, 8), status_passed);
  EXPECT_EQ(score_status(10, 7), status_tried);
  // A history line's numbers may be any size: compared as they are, with nothing overflowing.
  EXPECT_EQ(score_status(5, 1e114), status_passed);
  EXPECT_EQ(score_status(5, -1e114), status_tried);
  // These values fit in a 32-bit int, but multiplying them by even a small factor would not. 1.7
  // of 2 billion is 85 percent and passes; 1.5 of 2 billion is 75 percent and does not.
  EXPECT_EQ(score_status(2'000'000'000, 1'700'000'000), status_passed);
  EXPECT_EQ(score_status(2'000'000'000, 1'500'000'000), status_tried);
}

TEST_F(StudentFile, RunChangesOnlyItsOwnGroup) {
  // Sixteen different numbers, so that a group written to the wrong place or two groups swapped
  // cannot go unnoticed.
  const std::string before =
      "0102"
      "0304"
      "0506"
      "0708"
      "0910"
      "1112"
      "1314"
      "1516";
  write_file(file, stored("Ng", "Al", before));
  HandOver record = student("Ng", "Al");
  record_result(file, record, 2, 1, 10, 10);
  const std::string bytes = read_file(file);
  EXPECT_EQ(bytes.substr(30, 4), "1010");
  std::string expected = before;
  // Digit 8 of the scores is byte 30 of the record, because the two name fields take the first 22
  // bytes.
  expected.replace(8, 4, "1010");
  EXPECT_EQ(bytes, stored("Ng", "Al", expected));
  // The table: the run in its slot, the status from the file before the run.
  EXPECT_EQ(record.score_table[2][1][item_tries], 10);
  EXPECT_EQ(record.score_table[2][1][item_right], 10);
  EXPECT_EQ(record.score_table[2][1][item_status], status_passed);  // 05 / 06 counts as 80 %
  // The rest of the table is filled from the file in the same call: the last group, "1516", gives
  // 15 tries for program 4, level 2.
  EXPECT_EQ(record.score_table[4][2][item_tries], 15);
  EXPECT_EQ(record.score_table[4][2][item_status], status_passed);
}

// A perfect run of ten still shows as not tried, because the stored group was "0000" when the
// status was worked out. The numbers in the table are already those of the run.
TEST_F(StudentFile, StatusIsTheOneBeforeTheRun) {
  write_file(file, stored("Ng", "Al", zeros));
  HandOver record = student("Ng", "Al");
  record_result(file, record, 1, 1, 10, 10);
  EXPECT_EQ(record.score_table[1][1][item_tries], 10);
  EXPECT_EQ(record.score_table[1][1][item_status], status_not_tried);
}

TEST_F(StudentFile, NumbersAreStoredModuloAHundred) {
  HandOver record = student("Ng", "Al");
  record_result(file, record, 4, 2, 123, 105);
  // Byte 22 + 28 starts the eighth group. A field has room for two digits, so 123 keeps 23 and 105
  // keeps 05.
  EXPECT_EQ(read_file(file).substr(22 + 28), "2305");
}

// Recording one run rewrites all eight groups from the numbers that were read, so damage in groups
// the run does not concern is normalised too.
TEST_F(StudentFile, DamagedDigitsAreReadAsTypedNumbersAndRewritten) {
  write_file(file, stored("Ng", "Al",
                          " 5x4"
                          "0000"
                          "-312" +
                              std::string(20, '0')));
  HandOver record = student("Ng", "Al");
  record_result(file, record, 4, 1, 3, 2);
  // " 5" reads as 5 with its blank skipped, and "x4" as 0 because it does not begin with a number.
  // "-3" keeps its sign in the table.
  EXPECT_EQ(record.score_table[1][1][item_tries], 5);
  EXPECT_EQ(record.score_table[1][1][item_right], 0);
  EXPECT_EQ(record.score_table[2][1][item_tries], -3);
  EXPECT_EQ(record.score_table[2][1][item_right], 12);
  // " 5x4" is written back as "0500", and the -3 of the third group becomes "13" beside an
  // unchanged "12". The run itself, 3 tries and 2 right, lands in the seventh group.
  EXPECT_EQ(read_file(file).substr(22),
            "0500"
            "0000"
            "1312"
            "0000"
            "0000"
            "0000"
            "0302"
            "0000");
}

TEST_F(StudentFile, NamesAreComparedCutToTheirFieldsWithoutTrailingBlanks) {
  struct Case {
    const char* name;
    std::string stored_last, stored_first;
    std::string last, first;
    // Says whether the search must match the planted record. If not, the run goes to a new record
    // at the end.
    bool found;
  };
  const Case cases[] = {
      {"same names", "Smith", "Ann", "Smith", "Ann", true},
      {"trailing blanks in the hand-over", "Smith", "Ann", "Smith  ", "Ann ", true},
      {"case differs", "Smith", "Ann", "smith", "Ann", false},
      {"first name differs", "Smith", "Ann", "Smith", "Anne", false},
      {"leading blank kept", " Smith", "Ann", " Smith", "Ann", true},
      {"leading blank missing", " Smith", "Ann", "Smith", "Ann", false},
      {"long names", "Abercrombie-Fit", "Christo", "Abercrombie-Fitzgerald", "Christopher", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A second record follows the one searched for, so an update in place and an append give
    // different file sizes: 108 bytes against 162.
    const std::string other = stored("Other", "Oz", zeros);
    write_file(file, stored(c.stored_last, c.stored_first, zeros) + other);
    HandOver record = student(c.last, c.first);
    record_result(file, record, 3, 1, 2, 1);
    const std::string bytes = read_file(file);
    ASSERT_EQ(bytes.size(), c.found ? 108u : 162u);
    // Start of the record that received the run: the first one if it matched, otherwise the third,
    // right after the two planted ones.
    const std::size_t written = c.found ? 0 : 108;
    // Program 3, level 1 is the fifth group, 16 digits into the scores.
    EXPECT_EQ(bytes.substr(written + 22 + 16, 4), "0201");
    EXPECT_EQ(bytes.substr(54, 54), other);
  }
}

// The names are cut when stored, so the second call must cut them the same way to match. Otherwise
// the file would end with two records instead of one holding the second run.
TEST_F(StudentFile, LongNamesAreFoundAgain) {
  HandOver record = student("Abercrombie-Fitzgerald", "Christopher");
  record_result(file, record, 2, 1, 5, 1);
  record_result(file, record, 2, 1, 6, 6);
  EXPECT_EQ(read_file(file), stored("Abercrombie-Fit", "Christo",
                                    "00000000"
                                    "0606" +
                                        std::string(20, '0')));
}

// The search reads the file a block of records at a time and compares the name fields where
// they lie: the student's first record is found wherever it lies in the blocks, whatever its
// scores hold, and a record whose names differ only in the last byte of the fields is passed.
TEST_F(StudentFile, TheFirstRecordOfTheNameIsFoundInAnyBlock) {
  constexpr std::size_t block = student_records_per_block;
  // Two full blocks and three records more, so the search crosses two block boundaries and ends in
  // a block that is only partly filled.
  constexpr std::size_t records = 2 * block + 3;
  // "Christa" fills all 7 bytes of the first-name field, so the near miss "Christo" differs from
  // it in the very last byte that is compared.
  const std::string theirs = stored("Smith", "Christa", "0504" + std::string(28, '0'));
  // Reads as 3 tries and 0 right. The damage is in the scores only, so the record still counts as
  // the student's first and the intact one after it must be ignored.
  const std::string damaged = stored("Smith", "Christa", " 3x1" + std::string(28, '0'));
  const std::string near_miss = stored("Smith", "Christo", "0909" + std::string(28, '0'));
  struct Case {
    const char* name;
    // Record numbers left out of the map get a filler record of another name.
    std::map<std::size_t, std::string> placed;  // record number (from 1): its bytes
    std::string tail;                           // after the whole records
    std::size_t found;                          // 0: the student has no record
    int tries, right;                           // read from group 1 of level 1
  };
  const Case cases[] = {
      {"first record of the file", {{1, theirs}}, "", 1, 5, 4},
      {"last record of the first block", {{block, theirs}}, "", block, 5, 4},
      {"first record of the second block", {{block + 1, theirs}}, "", block + 1, 5, 4},
      {"last record of the file", {{records, theirs}}, "", records, 5, 4},
      {"last record before a torn tail", {{records, theirs}}, "Smith  ", records, 5, 4},
      {"a damaged record of the name before it",
       {{block - 1, damaged}, {block + 1, theirs}},
       "",
       block - 1,
       3,
       0},
      {"a name one byte apart at the end of the fields before it",
       {{block, near_miss}, {block + 1, theirs}},
       "",
       block + 1,
       5,
       4},
      {"no record of the name", {{block, near_miss}}, "Smi", 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes;
    bytes.reserve(records * student_record_size);
    for (std::size_t number = 1; number <= records; ++number) {
      const auto placed = c.placed.find(number);
      bytes += placed != c.placed.end() ? placed->second
                                        : stored("Filler" + std::to_string(number), "Fay", zeros);
    }
    write_file(file, bytes + c.tail);

    // Reading comes first, while the file still holds the planted bytes; the run recorded
    // afterwards rewrites the group that is checked here.
    HandOver reader = student("Smith", "Christa");
    read_student_scores(file, reader);
    EXPECT_EQ(reader.score_table[1][1][item_tries], c.tries);
    EXPECT_EQ(reader.score_table[1][1][item_right], c.right);

    HandOver record = student("Smith", "Christa");
    record_result(file, record, 2, 1, 7, 6);
    std::string expected = bytes;
    if (c.found == 0) {
      // The new record starts right after the last whole record and overwrites the torn tail, so
      // c.tail is left out here, while an update in place keeps it.
      expected += stored("Smith", "Christa",
                         "00000000"
                         "0706" +
                             std::string(20, '0'));
    } else {
      const std::size_t at = (c.found - 1) * student_record_size;
      expected.replace(at + 30, 4, "0706");
      // The first group comes back normalised: " 3x1" becomes "0300" and "0504" stays as it is.
      // Putting a "0" in front of each number works only because the cases use single digits.
      expected.replace(at + 22, 4, "0" + std::to_string(c.tries) + "0" + std::to_string(c.right));
      expected += c.tail;
    }
    const std::string written = read_file(file);
    // Finds the first differing byte, so that a failure names one record instead of printing two
    // whole files. A difference at byte 108, for example, is reported as record 108 / 54 + 1 = 3.
    const auto [differs, _] =
        std::mismatch(written.begin(), written.end(), expected.begin(), expected.end());
    EXPECT_EQ(written.size(), expected.size());
    EXPECT_EQ(differs, written.end())
        << "record " << (differs - written.begin()) / student_record_size + 1
        << " is not as expected";
  }
}

TEST_F(StudentFile, LeadingBlanksAreStored) {
  HandOver record = student(" Lee", "  Jo");
  record_result(file, record, 1, 1, 1, 1);
  // " Lee" is padded to 15 bytes and "  Jo" to 7, so the gap between them is 11 blanks of padding
  // followed by the 2 leading blanks of the first name.
  EXPECT_EQ(read_file(file).substr(0, 22), " Lee             Jo   ");
}

TEST_F(StudentFile, TornTailIsReplacedByTheNextNewRecord) {
  const std::string whole = stored("Able", "Amy", zeros) + stored("Baker", "Bo", zeros);
  write_file(file, whole + "Cole    ");  // a record cut short
  HandOver known = student("Baker", "Bo");
  record_result(file, known, 1, 1, 3, 3);
  // Two records and the 8 bytes of tail make 116: an update in place changes neither the length of
  // the file nor what follows the whole records.
  EXPECT_EQ(read_file(file).size(), 116u) << "a known student does not touch the tail";
  HandOver record = student("Cole", "Cy");
  record_result(file, record, 1, 1, 2, 2);
  const std::string bytes = read_file(file);
  ASSERT_EQ(bytes.size(), 162u);
  // The new record starts at byte 108, over the torn bytes and not after them, which keeps every
  // record at a multiple of 54.
  EXPECT_EQ(bytes.substr(108), stored("Cole", "Cy", "0202" + std::string(28, '0')));
}

// What another user of a shared class folder can put under the file's name. Nothing may be
// written through it or read from it; each routine says so on one line and goes on.
TEST_F(StudentFile, OnlyARegularFileIsUsed) {
  namespace fs = std::filesystem;
  // These scores belong to the same student the test asks for, so a read that got through to the
  // target would show a passed first group and not "not tried".
  const std::string others = stored("Ng", "Al", "0504" + std::string(28, '0'));
  const fs::path target = folder / "someone-elses.txt";
  const fs::path missing_target = folder / "not-there.txt";
  const fs::path target_folder = folder / "elsewhere";
  write_file(folder / "plain", "not a folder");
  struct Case {
    const char* name;
    fs::path path;
    // Puts the object in place at the given path. An ASSERT inside such a function leaves only
    // that function, not the test.
    std::function<void(const fs::path&)> make;
    const char* fault;  // after the name and ": "
    bool not_done;      // the fault is followed by "; not written" or "; not read"
  };
  const Case cases[] = {
      {"link to a file", file, [&](const fs::path& p) { fs::create_symlink(target, p); },
       "is a symbolic link", true},
      {"link to a missing file", file,
       [&](const fs::path& p) { fs::create_symlink(missing_target, p); }, "is a symbolic link",
       true},
      {"link to a folder", file,
       [&](const fs::path& p) { fs::create_directory_symlink(target_folder, p); },
       "is a symbolic link", true},
      {"FIFO", file, [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0666), 0); },
       "is a FIFO", true},
      {"folder", file, [](const fs::path& p) { fs::create_directory(p); }, "is a folder", true},
      {"a second name of another file", file,
       [&](const fs::path& p) { fs::create_hard_link(target, p); },
       "is a file with more than one name (a hard link)", true},
      {"under a plain file", folder / "plain" / "STUDENTS.DAT", [](const fs::path&) {},
       "cannot open: Not a directory", false},
  };
  // Without the non-blocking open a FIFO would hold the test for ever: end it instead.
  ::alarm(20);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes what the case before left, a folder included. For a link only the link goes, not
    // what it points to.
    fs::remove_all(file);
    // Written afresh for each case, so that damage done in one case cannot pass into the next.
    write_file(target, others);
    fs::remove_all(target_folder);
    fs::create_directory(target_folder);
    c.make(c.path);
    // Builds the one line expected on stderr. The ending differs between writing and reading, and
    // is left out where the fault is a failed open.
    auto expected = [&](const char* not_done) {
      return c.path.string() + ": " + c.fault + (c.not_done ? not_done : "") + "\n";
    };

    HandOver record = student("Ng", "Al");
    ::testing::internal::CaptureStderr();
    record_result(c.path, record, 2, 1, 4, 3);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), expected("; not written"));
    EXPECT_EQ(record.score_table[2][1][item_tries], 4) << "the lesson goes on with the run";
    EXPECT_EQ(record.score_table[2][1][item_right], 3);

    HandOver shown = student("Ng", "Al");
    ::testing::internal::CaptureStderr();
    read_student_scores(c.path, shown);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), expected("; not read"));
    EXPECT_EQ(shown.score_table[1][1][item_status], status_not_tried) << "no progress shown";

    std::string error;
    EXPECT_FALSE(list_students(c.path, error));
    // list_students hands its message back without a line end instead of printing it, so one is
    // added for the comparison.
    EXPECT_EQ(error + "\n", expected("; not read"));

    EXPECT_EQ(read_file(target), others) << "the link's target is unchanged";
    EXPECT_FALSE(fs::exists(missing_target)) << "nothing is created through a link";
    EXPECT_TRUE(fs::is_empty(target_folder));
  }
  ::alarm(0);
}

// A new class file is made so that the folder's group can write it where the umask allows.
TEST_F(StudentFile, NewFileTakesItsModeFromTheUmask) {
  // A mask of 002 must leave mode 0664, which the group can write, and 022 must leave 0644.
  for (const mode_t mask : {mode_t{002}, mode_t{022}}) {
    SCOPED_TRACE(mask);
    std::filesystem::remove(file);
    // The umask belongs to the whole process, so it is put back before the first ASSERT, which
    // could otherwise leave the test with the mask still changed.
    const mode_t old_mask = ::umask(mask);
    HandOver record = student("Ng", "Al");
    record_result(file, record, 1, 1, 1, 1);
    ::umask(old_mask);
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);
  }
}

// A file size limit makes an append fail as a full disk does: at the file's end before any
// byte is written, or part way through the record, after a short write.
TEST_F(StudentFile, FailedAppendLeavesNoPartOfTheRecord) {
  const std::string three =
      stored("Able", "Amy", zeros) + stored("Baker", "Bo", zeros) + stored("Cole", "Cy", zeros);
  struct Case {
    const char* name;
    std::string before;
    // Largest size in bytes a file may reach. The three records end at 162, so a limit of 162
    // leaves no room and 182 leaves 20 of the 54 bytes needed.
    rlim_t limit_bytes;
  };
  const Case cases[] = {
      {"no room at all", three, 162},
      {"room for part of the record", three, 182},
      {"over a torn tail, room for part", three + "Dunn    ", 182},
  };
  const auto messages = folder / "stderr";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write_file(file, c.before);
    // The limit is set in a child because a lowered hard limit cannot be raised again by an
    // ordinary process.
    const int status = run_in_child([&] {
      std::FILE* out = std::freopen(messages.c_str(), "w", stderr);
      // Going over the limit raises SIGXFSZ, which would end the child. With the signal ignored,
      // the write fails with an error that record_result can report.
      std::signal(SIGXFSZ, SIG_IGN);
      // The limit holds for every file the child writes, the one taking stderr included, so the
      // message with its path must fit in the limit too.
      const rlimit limit{c.limit_bytes, c.limit_bytes};
      if (out == nullptr || ::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 9;
      HandOver record = student("Dunn", "Di");
      record_result(file, record, 1, 1, 1, 1);
      return record.score_table[1][1][item_tries] == 1 ? 0 : 1;
    });
    EXPECT_EQ(status, 0) << "the lesson goes on";
    const std::string after = read_file(file);
    // The size returns to what it was: 162 bytes, or 170 where a torn tail of 8 bytes stood there
    // before.
    EXPECT_EQ(after.size(), c.before.size());
    EXPECT_EQ(after.substr(0, three.size()), three) << "the whole records are untouched";
    EXPECT_EQ(read_file(messages), file.string() + ": cannot write: File too large\n");
  }
}

// The same on a really full file system: a small one of its own, where the system allows
// this test to mount one.
TEST_F(StudentFile, FullFileSystemLeavesNoPartOfTheRecord) {
  const std::filesystem::path small = folder / "small";
  std::filesystem::create_directory(small);
  const std::filesystem::path class_file = small / "STUDENTS.DAT";
  std::string records;
  // 75 records take 4050 bytes. In a block of 4096 that leaves 46, so the 54 bytes of the next
  // record begin in the block and need 8 more beyond it.
  for (int i = 0; i < 75; ++i) records += stored("Pupil" + std::to_string(i), "P", zeros);
  const auto messages = folder / "stderr";
  const auto copy = folder / "after.dat";
  // Differs from the 0, 1 and 9 the child can also return, so a system that forbids the mount
  // leads to a skip and not to a failure.
  constexpr int cannot_mount = 77;
  // The mount lives in the child's own mount namespace and goes with it.
  const int status = run_in_child([&] {
    // Making the mounts private after unshare keeps the new tmpfs from spreading back into the
    // namespace of the parent. Either step may be refused without the needed rights.
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=64k") != 0)
      return cannot_mount;
    write_file(class_file, records);
    // Fill what is left, so that the next record finds no room past the file's last block.
    const int filler = ::open((small / "filler").c_str(), O_WRONLY | O_CREAT, 0600);
    const std::string block(4096, 'x');
    // Writes until the file system takes no more.
    while (::write(filler, block.data(), block.size()) > 0) {
    }
    ::close(filler);
    // The messages go to the outer scratch folder, since the small file system has no room left
    // for them.
    std::FILE* out = std::freopen(messages.c_str(), "w", stderr);
    if (out == nullptr) return 9;
    HandOver record = student("Newcomer", "Ned");
    record_result(class_file, record, 1, 1, 1, 1);
    // The file has to be copied out here: the mount vanishes with the child, and the parent could
    // not see it anyway.
    write_file(copy, read_file(class_file));
    return record.score_table[1][1][item_tries] == 1 ? 0 : 1;
  });
  if (status == cannot_mount) GTEST_SKIP() << "this system does not let the test mount a tmpfs";
  EXPECT_EQ(status, 0) << "the lesson goes on";
  const std::string after = read_file(copy);
  EXPECT_EQ(after.size(), records.size());
  EXPECT_TRUE(after.starts_with(records)) << "the whole records are untouched";
  EXPECT_EQ(read_file(messages), class_file.string() + ": cannot write: No space left on device\n");
}

TEST_F(StudentFile, TwoProcessesRecordingAtOnceLoseNothing) {
  // Each round appends a new student and updates the shared one: without the lock the two
  // processes append over each other or write a record from a stale read.
  constexpr int rounds = 150;
  // Each child uses a program of its own in the shared record, so the two update different groups
  // of the same 54 bytes. Writing back a stale read would undo the other child's group.
  auto record_many = [&](int child) {
    for (int i = 0; i < rounds; ++i) {
      HandOver own = student("P" + std::to_string(i), "C" + std::to_string(child));
      record_result(file, own, 1 + child, 1, i % 100, child);
      HandOver shared = student("Both", "Kim");
      record_result(file, shared, 3 + child, 2, i % 100, i % 10);
    }
    return 0;
  };
  // The first child runs in the background while the second is started and waited for, so that the
  // two overlap. _exit ends the child without running the rest of the test or its destructors.
  const pid_t first = ::fork();
  if (first == 0) ::_exit(record_many(0));
  const int second = run_in_child([&] { return record_many(1); });
  int first_status = -1;
  ASSERT_EQ(::waitpid(first, &first_status, 0), first);
  ASSERT_EQ(first_status, 0);
  ASSERT_EQ(second, 0);

  std::string error;
  const auto listing = list_students(file, error);
  ASSERT_TRUE(listing) << error;
  EXPECT_EQ(listing->torn_tail_bytes, 0);
  std::map<std::string, const StudentEntry*> by_name;
  for (const StudentEntry& entry : listing->entries) {
    // emplace reports false for a key that is already there, which would mean a student was
    // appended twice.
    EXPECT_TRUE(by_name.emplace(entry.last_name + "," + entry.first_name, &entry).second)
        << "duplicate " << entry.last_name << ", " << entry.first_name;
  }
  // 150 students from each child and the shared one: 301 records.
  EXPECT_EQ(by_name.size(), 2u * rounds + 1);
  for (int child = 0; child < 2; ++child)
    for (int i = 0; i < rounds; ++i) {
      const auto found = by_name.find("P" + std::to_string(i) + ",C" + std::to_string(child));
      ASSERT_NE(found, by_name.end()) << "lost P" << i << ", C" << child;
      // Index into the sixteen numbers, two for each group: child 1 recorded program 2, level 1,
      // the third group, so its tries are at 4 and its right answers at 5.
      const int slot = 4 * child;  // program 1 + child, level 1
      EXPECT_EQ(found->second->numbers[slot], i % 100);
      EXPECT_EQ(found->second->numbers[slot + 1], child);
    }
  const auto& shared = by_name.at("Both,Kim")->numbers;
  // Each child writes its shared group in rising order, so the last round must stand: i = 149
  // leaves 49 tries and 9 right.
  const int last = rounds - 1;
  EXPECT_EQ(shared[10], last % 100);  // worth, level 2
  EXPECT_EQ(shared[11], last % 10);
  EXPECT_EQ(shared[14], last % 100);  // balance, level 2
  EXPECT_EQ(shared[15], last % 10);
}

// Recorders killed at random moments while the file holds many records. Afterwards the
// records that were there are unchanged, every student a recorder finished is there once with
// the scores it recorded, and the one being written is whole or gone.
TEST_F(StudentFile, RecordersKilledAtRandomMomentsLoseNothing) {
  // The round is stored as the number right, so rounds may not exceed 100: a field holds 0 to 99.
  constexpr int existing = 400, rounds = 100, max_run_us = 10000;
  std::string before;
  for (int i = 0; i < existing; ++i)
    before +=
        stored("Kept" + std::to_string(i), "K", std::string(32, static_cast<char>('0' + i % 10)));
  write_file(file, before);
  const auto finished_log = folder / "finished";
  // A new seed on each run varies the moments of the kills. The trace prints it, so that a failure
  // can be tied to its delays.
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> run_us(0, max_run_us);

  // Student j of round r: a new record for one group, then a second group of the same record.
  auto name = [](int round, int j) {
    return "R" + std::to_string(round) + "-" + std::to_string(j);
  };
  auto program = [](int j) { return 1 + j % 4; };
  for (int round = 0; round < rounds; ++round) {
    // The recorder says when it is ready, so that the moments are counted from its first
    // record and not from the start of a process, which takes long on a busy machine.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t recorder = ::fork();
    if (recorder == 0) {
      // One log serves all rounds, so it is opened for appending. It tells the parent which
      // students were finished before the kill.
      const int log = ::open(finished_log.c_str(), O_WRONLY | O_APPEND | O_CREAT, 0600);
      if (log < 0 || ::write(ready[1], "r", 1) != 1) ::_exit(1);
      for (int j = 0;; ++j) {
        HandOver record = student(name(round, j), "New");
        record_result(file, record, program(j), 1, j % 100, round);
        record_result(file, record, program(j), 2, 7, j % 10);
        // Logged only after both calls have returned, so a line in the log is a promise that both
        // groups are in the file.
        const std::string line = std::to_string(round) + " " + std::to_string(j) + "\n";
        if (::write(log, line.data(), line.size()) < 0) ::_exit(1);
      }
    }
    ASSERT_GT(recorder, 0);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    ::usleep(static_cast<useconds_t>(run_us(random)));
    ::kill(recorder, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(recorder, &status, 0), recorder);
    // The recorder loops for ever and exits by itself only when it cannot log or signal, so any
    // other ending is an error.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the recorder ran until it was killed";
  }
  // A torn tail that a kill left is replaced by the next new record.
  HandOver last = student("Last", "One");
  record_result(file, last, 1, 1, 1, 1);

  EXPECT_TRUE(read_file(file).starts_with(before)) << "the records that were there are unchanged";
  std::string error;
  const auto listing = list_students(file, error);
  ASSERT_TRUE(listing) << error;
  EXPECT_EQ(listing->torn_tail_bytes, 0);
  std::map<std::string, const StudentEntry*> written;
  // The first 400 entries are the kept records, already compared byte for byte, so the check
  // starts behind them.
  for (std::size_t i = existing; i < listing->entries.size(); ++i) {
    const StudentEntry& entry = listing->entries[i];
    EXPECT_FALSE(entry.damaged) << entry.last_name;
    EXPECT_TRUE(written.emplace(entry.last_name, &entry).second) << "twice: " << entry.last_name;
  }
  ASSERT_EQ(written.count("Last"), 1u);
  // For each round, how many students were finished. They are numbered from 0, so this is also the
  // number of the one that was being written at the kill.
  std::vector<int> finished(rounds, 0);
  for (const std::string& line : drillkit_testing::text_lines(read_file(finished_log))) {
    int round = 0, j = 0;
    ASSERT_EQ(std::sscanf(line.c_str(), "%d %d", &round, &j), 2) << line;
    finished[static_cast<std::size_t>(round)] =
        std::max(finished[static_cast<std::size_t>(round)], j + 1);
  }
  int finished_count = 0;
  for (int round = 0; round < rounds; ++round) {
    // Runs one past the finished ones on purpose, to take in the student the kill may have
    // interrupted.
    for (int j = 0; j <= finished[static_cast<std::size_t>(round)]; ++j) {
      const auto found = written.find(name(round, j));
      const bool being_written = j == finished[static_cast<std::size_t>(round)];
      if (found == written.end()) {
        EXPECT_TRUE(being_written) << "lost " << name(round, j);
        continue;
      }
      // Index of the level 1 tries of the student's program; level 2 follows two numbers on. For j
      // = 5 the program is 2 and the index 4, so the four numbers are 5, the round, 7 and 5.
      const auto at = static_cast<std::size_t>(4 * (program(j) - 1));
      const auto& numbers = found->second->numbers;
      EXPECT_EQ(numbers[at], j % 100) << name(round, j);
      EXPECT_EQ(numbers[at + 1], round) << name(round, j);
      // An interrupted student may have the first group only, when the kill came between the two
      // calls. Once the second group holds anything, it must be complete.
      if (!being_written || numbers[at + 2] != 0) {
        EXPECT_EQ(numbers[at + 2], 7) << name(round, j);
        EXPECT_EQ(numbers[at + 3], j % 10) << name(round, j);
      }
      // What has been accounted for is taken out, so that whatever remains at the end is a record
      // nobody should have written.
      written.erase(found);
      finished_count += !being_written;
    }
  }
  written.erase("Last");
  // The message is evaluated only when the check fails, so begin() is not dereferenced on an empty
  // map.
  EXPECT_TRUE(written.empty()) << "a student no recorder wrote: " << written.begin()->first;
  EXPECT_GT(finished_count, 0) << "the recorders had time to record";
}

TEST_F(StudentFile, ReadingScoresNeverCreatesOrChangesTheFile) {
  HandOver record = student("Ng", "Al");
  // Set beforehand to show that reading resets the table even when there is no file to read.
  record.score_table[2][1][item_status] = status_passed;
  read_student_scores(file, record);
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_EQ(record.score_table[2][1][item_status], status_not_tried);

  const std::string bytes = stored("Able", "Amy", "0504" + std::string(28, '0')) + "torn";
  write_file(file, bytes);
  HandOver unknown = student("Ng", "Al");
  read_student_scores(file, unknown);
  HandOver known = student("Able", "Amy");
  read_student_scores(file, known);
  EXPECT_EQ(read_file(file), bytes);
  EXPECT_EQ(unknown.score_table[1][1][item_status], status_not_tried);
  EXPECT_EQ(known.score_table[1][1][item_tries], 5);
  EXPECT_EQ(known.score_table[1][1][item_status], status_passed);
}

// A file of the given length whose bytes are all zero, made without writing them (a sparse
// file, as a student could plant one in the class folder).
void make_sparse_file(const std::filesystem::path& file, std::uint64_t bytes) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(bytes)), 0);
  ::close(fd);
}

// A file of more records than a class file may hold is refused at once by every routine, in
// one line, and left as it is; a file of just that many is still read, and only a new student
// is refused there.
TEST_F(StudentFile, AFileBeyondTheRecordLimitIsRefused) {
  // Widened to 64 bits before multiplying. The limit comes to 1,000,000 x 54 = 54,000,000 bytes.
  const std::uint64_t limit_bytes = std::uint64_t{student_record_limit} * student_record_size;
  const struct {
    const char* name;
    std::uint64_t bytes;
    std::string fault;  // after the file's name and ": "
  } cases[] = {
      {"one record more", limit_bytes + student_record_size,
       "holds 1000001 records, more than the 1000000 a class file may have; "},
      {"four gigabytes", std::uint64_t{4} << 30,
       "holds 79536431 records, more than the 1000000 a class file may have; "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    make_sparse_file(file, c.bytes);
    HandOver record = student("Ng", "Al");
    ::testing::internal::CaptureStderr();
    record_result(file, record, 2, 1, 4, 3);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              file.string() + ": " + c.fault + "not written\n");
    EXPECT_EQ(record.score_table[2][1][item_tries], 4) << "the lesson goes on with the run";
    // Compares the size alone, which shows that nothing was appended or cut off without reading
    // gigabytes back.
    EXPECT_EQ(std::filesystem::file_size(file), c.bytes);
    ::testing::internal::CaptureStderr();
    read_student_scores(file, record);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              file.string() + ": " + c.fault + "not read\n");
    std::string error;
    EXPECT_FALSE(list_students(
        file, [](const StudentFileShape&) {}, [](const StudentEntry&) {}, error));
    EXPECT_EQ(error, file.string() + ": " + c.fault + "not read");
  }

  // Exactly at the limit the file may still be searched. The student is not in it, and the record
  // that would have to be added is one too many.
  make_sparse_file(file, limit_bytes);
  HandOver newcomer = student("Ng", "Al");
  ::testing::internal::CaptureStderr();
  record_result(file, newcomer, 2, 1, 4, 3);
  EXPECT_EQ(
      ::testing::internal::GetCapturedStderr(),
      file.string() + ": holds 1000000 records, as many as a class file may have; not written\n");
  EXPECT_EQ(std::filesystem::file_size(file), limit_bytes);
}

// The listing hands on one record at a time: a file of the most records a class file may have
// is listed in a memory that could not hold its entries all at once.
TEST_F(StudentFile, TheListingIsReadInLittleMemory) {
  SKIP_WHERE_MEMORY_CEILINGS_DO_NOT_APPLY();
  make_sparse_file(file, std::uint64_t{student_record_limit} * student_record_size);
  const int status = run_in_child([&] {
    // 32 MiB is 33,554,432 bytes, less than the 54,000,000 of the raw records, so neither the
    // whole file nor a list of its entries would fit.
    constexpr rlim_t memory_bytes = rlim_t{32} << 20;
    const rlimit limit{memory_bytes, memory_bytes};
    if (::setrlimit(RLIMIT_DATA, &limit) != 0) return 9;
    std::size_t records = 0, damaged = 0;
    std::string error;
    const bool listed = list_students(
        file, [](const StudentFileShape&) {},
        [&](const StudentEntry& entry) {
          ++records;
          damaged += entry.damaged ? 1 : 0;
        },
        error);
    // A record of zero bytes has no digits in its scores and counts as damaged, so both counters
    // must reach the limit.
    return listed && records == student_record_limit && damaged == records ? 0 : 1;
  });
  EXPECT_EQ(status, 0);
}

TEST_F(StudentFile, ListingShowsRecordsDamageAndTornTail) {
  // Two whole records, the second with a letter among its digits, and then 2 bytes of a third.
  write_file(file, stored("Able", "Amy", "0504" + std::string(28, '0')) +
                       stored(" Baker", "Bo", "05x4" + std::string(28, '0')) + "Co");
  std::string error;
  const auto listing = list_students(file, error);
  ASSERT_TRUE(listing) << error;
  ASSERT_EQ(listing->entries.size(), 2u);
  const StudentEntry& able = listing->entries[0];
  EXPECT_EQ(able.record_number, 1);
  EXPECT_EQ(able.last_name, "Able");
  EXPECT_EQ(able.first_name, "Amy");
  EXPECT_FALSE(able.damaged);
  EXPECT_EQ(able.numbers[0], 5);
  EXPECT_EQ(able.numbers[1], 4);
  const StudentEntry& baker = listing->entries[1];
  EXPECT_EQ(baker.record_number, 2);
  EXPECT_EQ(baker.last_name, " Baker");
  EXPECT_TRUE(baker.damaged);
  // The digits of a damaged record are handed on as they stand in the file, so that a listing can
  // show the damage itself.
  EXPECT_EQ(baker.scores, "05x4" + std::string(28, '0'));
  EXPECT_EQ(listing->torn_tail_bytes, 2);

  // For the listing a missing file is an error, whereas record_result creates one.
  EXPECT_FALSE(list_students(folder / "none.DAT", error));
  EXPECT_EQ(error, (folder / "none.DAT").string() + ": cannot open: No such file or directory");
}

}  // namespace
}  // namespace drillkit
