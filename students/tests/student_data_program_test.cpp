// A student's data on request, as a teacher asks for it with `students`.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "drillkit_testing/files.h"
#include "drillkit_testing/program_run.h"
#include "drillkit_testing/scratch_folder.h"

namespace {

using drillkit_testing::read_file;
using drillkit_testing::write_file;

// Builds one student's record with a 32-digit score part. Its first four digits, 0504, are five
// tries with four right, the same figures as the history line in SetUp.
std::string stored(const std::string& last, const std::string& first) {
  return drillkit_testing::student_record(last, first, "0504" + std::string(28, '0'));
}

class StudentDataProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    // Ann's record comes second, so the delete test can check that the record before it keeps its
    // exact bytes.
    write_file(folder / "STUDENTS.DAT", stored("Ng", "Bob") + stored("Lee", "Ann"));
    // The one history line belongs to Ann. Bob has none, so removing Ann's history must leave an
    // empty file.
    write_file(folder / "HISTORY.JSONL",
               "{\"v\":1,\"id\":\"a1\",\"time\":\"2026-03-02T10:00:00.000+00:00\",\"last_name\":"
               "\"Lee\",\"first_name\":\"Ann\",\"tutor\":\"numline\",\"option\":3,\"level\":1,"
               "\"kind\":\"run\",\"right\":4,\"tries\":5,\"scored\":true}\n");
  }
  drillkit_testing::ProgramOutput run(const std::vector<std::string>& arguments) const {
    return drillkit_testing::run_built_program(
        {.program = DRILL_BIN_DIR "/students", .arguments = arguments, .folder = folder.path()});
  }
  drillkit_testing::ScratchFolder folder;
};

TEST_F(StudentDataProgram, ExportWritesTheStudentsDataForTheTeacherOnly) {
  // The names are typed in another case than they are stored. The match must ignore case, while
  // the message gives the stored spelling, Ann Lee.
  const auto output = run({"--export-student", "lee", "ANN", "ann.json"});
  EXPECT_EQ(output.status, 0) << output.err;
  EXPECT_EQ(output.err,
            "Wrote what is kept about Ann Lee to ann.json: 1 record, 1 history line, not on the "
            "class list.\n");
  // An ASSERT guards the stat call, because the mode in info means nothing if the call failed.
  // Masking with 0777 drops the file type bits and leaves the permissions to compare: read and
  // write for the owner, nothing for group or others.
  struct stat info {};
  ASSERT_EQ(::stat((folder / "ann.json").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_NE(read_file(folder / "ann.json").find("\"id\":\"a1\""), std::string::npos);
}

TEST_F(StudentDataProgram, DeleteSaysWhatWasRemovedInOneLine) {
  const auto output = run({"--delete-student", "Lee", "Ann"});
  EXPECT_EQ(output.status, 0) << output.err;
  EXPECT_EQ(output.err, "Removed Ann Lee: 1 record, 1 history line, not on the class list.\n");
  EXPECT_EQ(read_file(folder / "STUDENTS.DAT"), stored("Ng", "Bob"));
  EXPECT_EQ(read_file(folder / "HISTORY.JSONL"), "");
}

TEST_F(StudentDataProgram, WhatCannotBeDoneIsAFault) {
  EXPECT_EQ(run({"--delete-student", "Lee"}).status, 2) << "two names";
  // Each of the two requests is complete by itself. Together they are refused with status 2, the
  // same as for a missing name.
  EXPECT_EQ(
      run({"--export-student", "Lee", "Ann", "a.json", "--delete-student", "Lee", "Ann"}).status,
      2);
  // The arguments are well formed here and it is the writing that fails, so the status is 1 and
  // not 2.
  const auto output = run({"--export-student", "Lee", "Ann", "no/such/folder/ann.json"});
  EXPECT_EQ(output.status, 1);
  EXPECT_NE(output.err.find("no/such/folder"), std::string::npos) << output.err;
}

}  // namespace
