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

class ClassFileMergeTest : public ::testing::Test {
 protected:
  ClassFileMerge merge(const std::string& here, const std::string& imported) {
    write_file(here_file, here);
    write_file(imported_file, imported);
    return merge_class_file(here_file, imported_file);
  }

  drillkit_testing::ScratchFolder scratch;
  std::filesystem::path here_file = scratch / "STUDENTS.DAT";
  std::filesystem::path imported_file = scratch / "imported.DAT";
};

TEST_F(ClassFileMergeTest, AddsNewStudentsAfterTheOnesHere) {
  const std::string ann = record("Lee", "Ann", numline_10_9);
  const std::string bob = record("Diaz", "Bob", worth2_6_6);
  const auto result = merge(ann, bob + ann);
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(result.students_added, 1);
  EXPECT_TRUE(result.not_merged.empty());
  EXPECT_EQ(read_file(here_file), ann + bob);
}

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

TEST_F(ClassFileMergeTest, TheSameFileAgainChangesNothing) {
  const std::string both = record("Lee", "Ann", numline_10_9) + record("Diaz", "Bob", untried);
  const auto result = merge(both, both);
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(result.students_added + result.scores_taken, 0);
  EXPECT_TRUE(result.not_merged.empty());
  EXPECT_EQ(read_file(here_file), both);
}

TEST_F(ClassFileMergeTest, NoFileHereTakesTheImportedClass) {
  const std::string both = record("Lee", "Ann", numline_10_9) + record("Diaz", "Bob", worth2_6_6);
  write_file(imported_file, both);
  const auto result = merge_class_file(here_file, imported_file);
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(result.students_added, 2);
  EXPECT_EQ(read_file(here_file), both);
}

TEST_F(ClassFileMergeTest, ADamagedFileChangesNothing) {
  const std::string here = record("Lee", "Ann", numline_10_9);
  struct Case {
    std::string name;
    std::string here;
    std::string imported;
    std::string error;
  };
  const Case cases[] = {
      {"torn imported record", here, record("Diaz", "Bob", untried) + "Kim",
       "imported.DAT: 3 bytes after record 1 are not a whole record"},
      {"letters in imported scores", here, record("Diaz", "Bob", "12ab" + std::string(28, '0')),
       "imported.DAT: record 1 is damaged: its scores are not all digits"},
      {"damaged file here", here + "x", record("Diaz", "Bob", untried),
       "STUDENTS.DAT: 1 bytes after record 1 are not a whole record"},
  };
  for (const auto& c : cases) {
    const auto result = merge(c.here, c.imported);
    EXPECT_EQ(result.error, c.error) << c.name;
    EXPECT_EQ(read_file(here_file), c.here) << c.name;
  }
}

}  // namespace
}  // namespace drillkit
