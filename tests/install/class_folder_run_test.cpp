// The class folder setting in real runs: the option handed on from the launcher to a tutor,
// and a folder that cannot hold the class file, which must not stop the lesson.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "drillkit_testing/files.h"
#include "drillkit_testing/program_run.h"
#include "drillkit_testing/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using drillkit_testing::read_file;
using drillkit_testing::ScratchFolder;
using drillkit_testing::text_lines;

// A numline quiz of two problems, both answered wrong (answers lie between -18 and 18), which
// is still scored and so recorded, then "stop".
const std::string quiz_keys = "3299{enter}n 99{enter}n 4";

// What one run leaves behind: the process result, and the screen text and event log read back from
// the files it wrote.
struct ProgramRun {
  drillkit_testing::ProgramOutput output;
  std::string screen;
  std::string events;
};

// Runs a program of the build in `folder`, which is its class folder unless `arguments` set
// another.
ProgramRun run_in(const fs::path& folder, const std::string& program,
                  std::vector<std::string> arguments) {
  // The file names are relative, so both files land in the folder the program runs in, which is
  // where they are read back below. The fixed clock lets two runs with the same keys be compared
  // for exact equality.
  arguments.insert(arguments.end(), {"--headless", "--screen-text", "screen.txt", "--events",
                                     "events.txt", "--clock", "36000"});
  ProgramRun run;
  run.output =
      drillkit_testing::run_built_program({.program = fs::path(DRILL_BIN_DIR) / program,
                                           .arguments = std::move(arguments),
                                           .folder = folder,
                                           .environment = {{"XDG_RUNTIME_DIR", folder.string()}}});
  run.screen = read_file(folder / "screen.txt");
  run.events = read_file(folder / "events.txt");
  return run;
}

TEST(ClassFolderRun, TheLauncherHandsTheOptionOnToTheTutor) {
  ScratchFolder scratch;
  fs::create_directories(scratch / "class");
  // The launcher takes the two names, then 1 picks numline, and the remaining keys are typed into
  // the tutor it started.
  const ProgramRun run = run_in(scratch.path(), "menu",
                                {"--class-folder", (scratch / "class").string(), "--keys",
                                 "Ann{enter}Lee{enter}1" + quiz_keys});
  EXPECT_EQ(run.output.status, 0) << run.output.err;
  EXPECT_NE(run.events.find(" start numline\n"), std::string::npos) << run.events;
  // The last name fills 15 columns and the first name 7, so the four digits end at column 26,
  // where the comparison stops.
  EXPECT_EQ(read_file(scratch / "class" / "STUDENTS.DAT").substr(0, 26),
            "Lee            Ann    0200");
  // The launcher ran in the scratch folder itself, so a tutor that never received the option would
  // have recorded here instead.
  EXPECT_FALSE(fs::exists(scratch / "STUDENTS.DAT"));
}

TEST(ClassFolderRun, AFolderThatCannotHoldTheClassFileIsReportedOnceAndTheLessonGoesOn) {
  // A run that can record normally gives the screen and events that the failing runs are measured
  // against. It is checked with ASSERT because a broken reference would make the later comparisons
  // meaningless.
  ScratchFolder good;
  const ProgramRun recorded = run_in(
      good.path(), "numline", {"--first-name", "Ann", "--last-name", "Lee", "--keys", quiz_keys});
  ASSERT_EQ(recorded.output.status, 0) << recorded.output.err;
  ASSERT_EQ(recorded.output.err, "");
  ASSERT_TRUE(fs::exists(good / "STUDENTS.DAT"));

  ScratchFolder scratch;
  drillkit_testing::write_file(scratch / "plain", "a file, not a folder");
  // Two ways for the folder to be unusable: the path does not exist, or it names an ordinary file,
  // under which nothing can be created.
  for (const fs::path& folder : {scratch / "missing", scratch / "plain"}) {
    SCOPED_TRACE(folder.string());
    // Each pass works in a fresh folder, so no output of the pass before can satisfy its checks.
    ScratchFolder work;
    const ProgramRun run = run_in(work.path(), "numline",
                                  {"--class-folder", folder.string(), "--first-name", "Ann",
                                   "--last-name", "Lee", "--keys", quiz_keys});
    EXPECT_EQ(run.output.status, 0);
    // One line for the class file and one for the answer history beside it.
    const auto messages = text_lines(run.output.err);
    // This must stop the test on a wrong count, since both messages are indexed next.
    ASSERT_EQ(messages.size(), 2u) << run.output.err;
    EXPECT_TRUE(messages[0].starts_with((folder / "STUDENTS.DAT").string() + ": ")) << messages[0];
    EXPECT_TRUE(messages[1].starts_with((folder / "HISTORY.JSONL").string() + ": ")) << messages[1];
    // Names, keys and clock match the reference run, so a warning that leaked onto the screen or
    // changed the course of the lesson would show here.
    EXPECT_EQ(run.screen, recorded.screen);
    EXPECT_EQ(run.events, recorded.events);
    // The failed record must not fall back to the working folder.
    EXPECT_FALSE(fs::exists(work / "STUDENTS.DAT"));
  }
}

TEST(ClassFolderRun, TheLauncherSaysWhichSettingNamesAMissingFolder) {
  ScratchFolder scratch;
  const fs::path missing = scratch / "missing";
  const ProgramRun run =
      run_in(scratch.path(), "menu",
             {"--class-folder", missing.string(), "--keys", "Ann{enter}Lee{enter}6"});
  EXPECT_EQ(run.output.status, 0);
  // The whole of the error output is compared, so a repeated or additional message fails too.
  EXPECT_EQ(run.output.err, "menu: the class folder " + missing.string() +
                                " (from --class-folder) cannot be used: No such file or "
                                "directory\n");
  // The launcher must still reach its list of tutors after the complaint; the final 6 in the keys
  // then stops it.
  EXPECT_NE(run.screen.find("Which tutor would you like?"), std::string::npos) << run.screen;
}

TEST(ClassFolderRun, TheTeachersListingReadsTheClassFolderUnlessGivenAFile) {
  ScratchFolder scratch;
  // A record is 15 + 7 name columns followed by these 32 digits, 54 bytes with no line end, so a
  // second record starts directly after the first.
  const std::string zeros(32, '0');
  fs::create_directories(scratch / "class");
  fs::create_directories(scratch / "other");
  drillkit_testing::write_file(scratch / "class" / "STUDENTS.DAT",
                               "Lee            Ann    " + zeros);
  // Two students here against one in the class folder, so the number of rows listed tells which
  // file was read.
  drillkit_testing::write_file(scratch / "other" / "STUDENTS.DAT",
                               "Moss           Kim    " + zeros + "Ng             Al     " + zeros);
  const std::string class_folder = (scratch / "class").string();
  const std::string other_file = (scratch / "other" / "STUDENTS.DAT").string();
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::string environment_folder;
    std::size_t students;
  };
  // In the last row both the option and the environment point at the folder with one student, so a
  // count of 2 can only come from the file named as an argument.
  const Case cases[] = {
      {"option", {"--class-folder", class_folder}, "", 1},
      {"environment", {}, class_folder, 1},
      {"a file given wins", {other_file, "--class-folder", class_folder}, class_folder, 2},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = c.arguments;
    arguments.emplace_back("--csv");
    // The configuration folder named here is never created, which keeps the settings of whoever
    // runs the tests from supplying a class folder.
    const auto listing = drillkit_testing::run_built_program(
        {.program = fs::path(DRILL_BIN_DIR) / "students",
         .arguments = arguments,
         .folder = scratch.path(),
         .environment = {{"XDG_CONFIG_HOME", (scratch / "no-config").string()},
                         {"DRILLTUTORS_CLASS_FOLDER", c.environment_folder}}});
    EXPECT_EQ(listing.status, 0) << c.name << ": " << listing.err;
    // The listing has one line besides the students, so one student gives 2 lines and two give 3.
    EXPECT_EQ(text_lines(listing.out).size(), c.students + 1) << c.name << ": " << listing.out;
  }
}

}  // namespace
