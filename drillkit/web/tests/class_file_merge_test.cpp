/*
 * Runs merge_class_file on files in a scratch folder and compares the counts, the messages and the
 * bytes left in the class file here. The files are built by joining records of 54 bytes: 15 of
 * last name, 7 of first name and 32 score digits, four to a group. Expected files are built the
 * same way, so a change of order, padding or a single digit shows up as a difference.
 */
#include "class_file_merge.h"

#include <gtest/gtest.h>

#include "drillkit_testing/files.h"
#include "drillkit_testing/scratch_folder.h"

namespace drillkit {
namespace {

using drillkit_testing::read_file;
using drillkit_testing::write_file;

// A stored record: the names blank-filled to their fields, then the 32 score digits (tries
// and right of numline level 1, numline level 2, timesign level 1, ... balance level 2).
std::string record(std::string last, std::string first, std::string scores) {
  // resize pads a short name with blanks but also cuts a longer one, so the scores start at byte
  // 22 whatever the name.
  last.resize(15, ' ');
  first.resize(7, ' ');
  return last + first + scores;
}

const std::string untried = std::string(32, '0');
// numline level 1: 10 tries, 9 right; everything else untried.
const std::string numline_10_9 = "1009" + std::string(28, '0');
// numline level 1: 5 tries, 3 right.
const std::string numline_5_3 = "0503" + std::string(28, '0');
// worth level 2: 6 tries, 6 right.
const std::string worth2_6_6 = std::string(20, '0') + "0606" + std::string(8, '0');

// `scratch` has to stay declared above the two paths, because members are initialised in the order
// of their declaration and the paths are built from it.
class ClassFileMergeTest : public ::testing::Test {
 protected:
  // Writes both files anew on each call, so the cases of a table do not see an earlier merge. The
  // last argument is the name the messages give the imported file; its real name in the folder
  // differs.
  ClassFileMerge merge(const std::string& here, const std::string& imported) {
    write_file(here_file, here);
    write_file(imported_file, imported);
    return merge_class_file(here_file, imported_file, "ann-class.DAT");
  }

  drillkit_testing::ScratchFolder scratch;
  std::filesystem::path here_file = scratch / "STUDENTS.DAT";
  std::filesystem::path imported_file = scratch / "imported.DAT";
};

// Ann comes second in the imported file but is matched by name, so she keeps her place here and
// Bob is appended after her.
TEST_F(ClassFileMergeTest, AddsNewStudentsAfterTheOnesHere) {
  const std::string ann = record("Lee", "Ann", numline_10_9);
  const std::string bob = record("Diaz", "Bob", worth2_6_6);
  const auto result = merge(ann, bob + ann);
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(result.students_added, 1);
  EXPECT_TRUE(result.not_merged.empty());
  EXPECT_EQ(read_file(here_file), ann + bob);
}

// The imported record differs in one group and brings one new one: "0606" stands at digits 20 to
// 23, worth level 2, which is "0000" here. That group is taken and counted, while numline level 1,
// tried in both files, keeps the scores here and is reported.
TEST_F(ClassFileMergeTest, TakesGroupsNotTriedHereAndReportsDifferingOnes) {
  const auto result = merge(record("Lee", "Ann", numline_10_9),
                            record("Lee", "Ann", numline_5_3.substr(0, 20) + "0606" + "00000000"));
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(result.students_added, 0);
  EXPECT_EQ(result.scores_taken, 1);
  EXPECT_EQ(read_file(here_file),
            record("Lee", "Ann", numline_10_9.substr(0, 20) + "0606" + "00000000"));
  ASSERT_EQ(result.not_merged.size(), 1u);
  EXPECT_EQ(
      result.not_merged[0],
      "Ann Lee, numline level 1: kept 10 tries, 9 right; the imported file has 5 tries, 3 right");
}

// Covers both kinds of equal group: Ann's tried one must not be reported as differing, and Bob's
// untried ones must not count as taken.
TEST_F(ClassFileMergeTest, TheSameFileAgainChangesNothing) {
  const std::string both = record("Lee", "Ann", numline_10_9) + record("Diaz", "Bob", untried);
  const auto result = merge(both, both);
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(result.students_added + result.scores_taken, 0);
  EXPECT_TRUE(result.not_merged.empty());
  EXPECT_EQ(read_file(here_file), both);
}

// Calls merge_class_file directly, since the fixture's merge() would first create the file that
// has to be absent here.
TEST_F(ClassFileMergeTest, NoFileHereTakesTheImportedClass) {
  const std::string both = record("Lee", "Ann", numline_10_9) + record("Diaz", "Bob", worth2_6_6);
  write_file(imported_file, both);
  const auto result = merge_class_file(here_file, imported_file, "class.DAT");
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(result.students_added, 2);
  EXPECT_EQ(read_file(here_file), both);
}

// Every refusal says so in a teacher's words: the file by the name the teacher chose, which
// student's record is at fault, and that nothing was changed.
TEST_F(ClassFileMergeTest, AnEmptyOrDamagedFileChangesNothingAndSaysWhy) {
  const std::string here = record("Lee", "Ann", numline_10_9);
  const std::string bob = record("Diaz", "Bob", untried);
  struct Case {
    std::string name;
    std::string here;
    std::string imported;
    std::string error;
  };
  // The lengths choose the refusal. 40 bytes are less than one record; 108 are exactly two, so
  // that file gets past the length and is refused for its contents; 22 bytes of names and 4 digits
  // make the 26 bytes of the torn record. A damaged record refuses the whole file, even with Bob's
  // good one before it.
  const Case cases[] = {
      {"empty imported file", here, "", "ann-class.DAT: This file is empty; nothing was imported."},
      {"torn last record with its name", here, bob + record("Kim", "Cy", "0102"),
       "ann-class.DAT: the last record, Cy Kim's, is cut short: 26 of its 54 bytes are there. "
       "Nothing was changed."},
      {"torn last record without its name", here, bob + "Kim",
       "ann-class.DAT: the last record, after Bob Diaz's, is cut short: 3 of its 54 bytes are "
       "there. Nothing was changed."},
      {"letters in one student's scores", here,
       bob + record("Kim", "Cy", "12ab" + std::string(28, '0')),
       "ann-class.DAT: the record of Cy Kim (record 2 of the file) is damaged: its scores are not "
       "all digits. Nothing was changed."},
      {"no whole record", here, std::string(40, 'x'),
       "ann-class.DAT: it is not a class file: it is shorter than one student's record (54 "
       "bytes). Nothing was changed."},
      {"no record with scores", here, std::string(108, 'x'),
       "ann-class.DAT: it is not a class file: none of its records holds a student's scores. "
       "Nothing was changed."},
      {"damaged file here", here + "x", bob,
       "The class file kept here: the last record, after Ann Lee's, is cut short: 1 of its 54 "
       "bytes are there. Nothing was changed."},
  };
  for (const auto& c : cases) {
    const auto result = merge(c.here, c.imported);
    EXPECT_EQ(result.error, c.error) << c.name;
    EXPECT_EQ(result.students_added + result.scores_taken, 0) << c.name;
    EXPECT_EQ(read_file(here_file), c.here) << c.name;
  }
}

// Two classes of many students each, half of them shared: each shared student is matched by
// name (their scores taken), each other one added once, in the imported file's order.
TEST_F(ClassFileMergeTest, LargeClassesMergeStudentByStudent) {
  // Here are S0 to S19999 and imported S10000 to S29999, so 10000 students are shared and 10000
  // are new.
  constexpr int students = 20000;
  auto name_of = [](int i) { return "S" + std::to_string(i); };
  std::string here;
  std::string imported;
  std::string want;
  for (int i = 0; i < students; ++i) here += record(name_of(i), "Ann", untried);
  for (int i = students / 2; i < students + students / 2; ++i)
    imported += record(name_of(i), "Ann", worth2_6_6);
  // S0 to S9999 stay untried; the shared students take the imported worth level 2, and the new
  // ones follow with it.
  for (int i = 0; i < students + students / 2; ++i)
    want += record(name_of(i), "Ann", i < students / 2 ? untried : worth2_6_6);
  const auto result = merge(here, imported);
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(result.students_added, students / 2);
  EXPECT_EQ(result.scores_taken, students / 2);
  // EXPECT_TRUE keeps a failure short: EXPECT_EQ would print two texts of 30000 records.
  EXPECT_TRUE(read_file(here_file) == want);
}

}  // namespace
}  // namespace drillkit
