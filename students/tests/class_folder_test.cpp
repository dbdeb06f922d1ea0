// A class folder that every student can write: what another user puts there under the class
// file's name is never written through or read, by a real tutor run or by the listing.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "drillkit_testing/files.h"
#include "drillkit_testing/program_run.h"
#include "drillkit_testing/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using drillkit_testing::ProgramOutput;
using drillkit_testing::read_file;
using drillkit_testing::write_file;

// A numline test answered "99", never an answer there: two tries, none right, recorded.
const std::vector<std::string> scored_run{"--headless",
                                          "--first-name",
                                          "Ann",
                                          "--last-name",
                                          "Lee",
                                          "--keys",
                                          "3299{enter}n 99{enter}n 4",
                                          "--screen-text",
                                          "screen.txt"};
const std::string recorded_run = "Lee            Ann    0200" + std::string(28, '0');
const std::string others = "Ng             Al     0504" + std::string(28, '0');

class ClassFolder : public ::testing::Test {
 protected:
  ProgramOutput run(const char* program, const std::vector<std::string>& arguments) const {
    return drillkit_testing::run_built_program({.program = fs::path(DRILL_BIN_DIR) / program,
                                                .arguments = arguments,
                                                .folder = folder.path()});
  }
  drillkit_testing::ScratchFolder folder;
  const fs::path class_file = folder / "STUDENTS.DAT";
};

TEST_F(ClassFolder, OnlyARegularClassFileIsWrittenOrListed) {
  const fs::path target = folder / "someone-elses.txt";
  const fs::path missing_target = folder / "not-there.txt";
  const fs::path target_folder = folder / "elsewhere";
  struct Case {
    const char* name;
    std::function<void()> make;
    const char* kind;  // what the programs name instead of a regular file; empty: one
  };
  const Case cases[] = {
      {"regular file", [&] { write_file(class_file, others); }, ""},
      {"link to a file", [&] { fs::create_symlink(target, class_file); }, "a symbolic link"},
      {"link to a missing file", [&] { fs::create_symlink(missing_target, class_file); },
       "a symbolic link"},
      {"link to a folder", [&] { fs::create_directory_symlink(target_folder, class_file); },
       "a symbolic link"},
      {"FIFO", [&] { ASSERT_EQ(::mkfifo(class_file.c_str(), 0666), 0); }, "a FIFO"},
  };
  // A program waiting on the FIFO would hold the test for ever: end it instead.
  ::alarm(60);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(class_file);
    write_file(target, others);
    fs::remove_all(target_folder);
    fs::create_directory(target_folder);
    c.make();
    const bool regular = std::string(c.kind).empty();

    const ProgramOutput tutor = run("numline", scored_run);
    EXPECT_EQ(tutor.status, 0);
    EXPECT_NE(read_file(folder / "screen.txt").find("You got 0 right in 2 tries, Ann."),
              std::string::npos)
        << "the lesson goes on to its results";
    const ProgramOutput listing = run("students", {"--csv"});
    if (regular) {
      EXPECT_EQ(tutor.err, "");
      EXPECT_EQ(read_file(class_file), others + recorded_run);
      EXPECT_EQ(listing.status, 0);
      EXPECT_NE(listing.out.find("\n2,Lee,Ann,2,0,tried,"), std::string::npos) << listing.out;
    } else {
      EXPECT_EQ(tutor.err, std::string("STUDENTS.DAT: is ") + c.kind + "; not written\n");
      EXPECT_EQ(listing.status, 1);
      EXPECT_EQ(listing.err, std::string("STUDENTS.DAT: is ") + c.kind + "; not read\n");
      EXPECT_EQ(listing.out, "");
    }
    EXPECT_EQ(read_file(target), others) << "the link's target is unchanged";
    EXPECT_FALSE(fs::exists(missing_target)) << "no file was made through the link";
    EXPECT_TRUE(fs::is_empty(target_folder)) << "no file was made through the link";
  }
  ::alarm(0);
}

// A name that would put a control character or broken text into the class file is refused
// before anything runs.
TEST_F(ClassFolder, NameWithAControlCharacterIsABadCommandLine) {
  struct Case {
    std::string option, name, fault;
  };
  const Case cases[] = {
      {"--first-name", "A\x1b[2Jnn", "--first-name: has a control character"},
      {"--last-name", "Lee\r", "--last-name: has a control character"},
      {"--last-name", "Le\xe9", "--last-name: is not valid UTF-8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    const ProgramOutput tutor =
        run("numline", {"--headless", c.option, c.name, "--keys", "3299{enter}n 99{enter}n 4"});
    EXPECT_EQ(tutor.status, 2);
    EXPECT_NE(tutor.err.find(c.fault), std::string::npos) << tutor.err;
    EXPECT_FALSE(fs::exists(class_file));
  }
}

}  // namespace
