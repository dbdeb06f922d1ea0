// The product as an administrator installs it, run from the installed tree: the commands on
// the path, the launcher handing over to a tutor and back, the results in the class folder
// that the user's settings file names, and the teacher's listing reading the same folder.
// The installed tree is named by DRILL_INSTALLED_ROOT (the staging root) and
// DRILL_INSTALLED_PREFIX (the prefix inside it).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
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

fs::path installed_prefix() {
  const char* root = std::getenv("DRILL_INSTALLED_ROOT");
  const char* prefix = std::getenv("DRILL_INSTALLED_PREFIX");
  if (root == nullptr || prefix == nullptr) return {};
  return fs::path(root) / fs::path(prefix).relative_path();
}

class Installed : public ::testing::Test {
 protected:
  void SetUp() override {
    prefix_ = installed_prefix();
    ASSERT_FALSE(prefix_.empty()) << "DRILL_INSTALLED_ROOT and DRILL_INSTALLED_PREFIX unset";
    ASSERT_TRUE(fs::is_directory(prefix_ / "bin")) << prefix_;
    fs::create_directories(scratch_ / "config" / "drilltutors");
    fs::create_directories(scratch_ / "class");
    fs::create_directories(scratch_ / "desktop");
    drillkit_testing::write_file(
        scratch_ / "config" / "drilltutors" / "drilltutors.conf",
        "# the lab's shared folder\nclass_folder = " + (scratch_ / "class").string() + "\n");
  }

  // Runs an installed command from a folder that is not the class folder, as a desktop's
  // menu would start it, with only the user's settings file naming the class folder.
  drillkit_testing::ProgramOutput run(const std::string& command,
                                      std::vector<std::string> arguments) {
    return drillkit_testing::run_built_program(
        {.program = prefix_ / "bin" / command,
         .arguments = std::move(arguments),
         .folder = scratch_ / "desktop",
         .environment = {{"XDG_CONFIG_HOME", (scratch_ / "config").string()},
                         {"XDG_RUNTIME_DIR", scratch_.path().string()},
                         {"DRILLTUTORS_CLASS_FOLDER", ""}}});
  }

  fs::path prefix_;
  ScratchFolder scratch_;
};

TEST_F(Installed, OnlyTheProductsCommandsAreOnThePath) {
  auto commands_in = [&](const char* folder) {
    std::set<std::string> commands;
    for (const auto& entry : fs::directory_iterator(prefix_ / folder))
      commands.insert(entry.path().filename().string());
    return commands;
  };
  EXPECT_EQ(commands_in("bin"), (std::set<std::string>{"drilltutors", "drilltutors-students"}));
  EXPECT_EQ(commands_in("sbin"), (std::set<std::string>{"drilltutors-admin"}));
}

// The programs start each other, and load the window module, only from their own folder:
// all of them must be there together.
TEST_F(Installed, TheProgramsAndTheWindowModuleShareOnePrivateFolder) {
  std::set<std::string> files;
  for (const auto& entry : fs::directory_iterator(prefix_ / "lib" / "drilltutors"))
    files.insert(entry.path().filename().string());
  EXPECT_EQ(files, (std::set<std::string>{"menu", "timesign", "numline", "worth", "balance",
                                          "students", "drillkit_window.so"}));
}

TEST_F(Installed, LauncherHandsOverAndBackAndRecordsIntoTheConfiguredFolder) {
  // Name, tutor 1 (numline), a quiz of two problems answered wrong (still scored), back to
  // the launcher (2), which goes straight to its list, then stop (6).
  const auto result = run("drilltutors", {"--headless", "--events", "events.txt", "--keys",
                                          "Ann{enter}Lee{enter}13299{enter}n 99{enter}n 26"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  std::vector<std::string> ends;
  for (const auto& line : drillkit_testing::event_lines_of(
           text_lines(read_file(scratch_ / "desktop" / "events.txt")), {"start", "stop"}))
    ends.push_back(line.substr(line.find(' ') + 1));
  EXPECT_EQ(ends, (std::vector<std::string>{"start numline", "start menu", "stop"}));
  EXPECT_EQ(read_file(scratch_ / "class" / "STUDENTS.DAT").substr(0, 26),
            "Lee            Ann    0200");
  EXPECT_FALSE(fs::exists(scratch_ / "desktop" / "STUDENTS.DAT"));

  const auto listing = run("drilltutors-students", {"--csv"});
  EXPECT_EQ(listing.status, 0) << listing.err;
  const auto rows = text_lines(listing.out);
  ASSERT_EQ(rows.size(), 2u) << listing.out;
  EXPECT_NE(rows[1].find("Lee"), std::string::npos) << rows[1];
  EXPECT_NE(rows[1].find("Ann"), std::string::npos) << rows[1];
}

}  // namespace
