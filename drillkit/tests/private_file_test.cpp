// The run's own files: which folder takes them, and that a failure leaves nothing behind.
#include "private_file.h"

#include <gtest/gtest.h>

#include <string>

#include "drillkit_testing/environment_setting.h"
#include "drillkit_testing/files.h"
#include "drillkit_testing/scratch_folder.h"

namespace drillkit::testing {
namespace {

namespace fs = std::filesystem;

// The order of the members matters: the folder paths are built from scratch_, and the two
// environment settings from those paths, so each must be declared after what it uses.
class PrivateFiles : public ::testing::Test {
 protected:
  // The members are ready before this body runs, so the variables already name the folders when
  // these are made.
  PrivateFiles() {
    fs::create_directory(runtime_);
    fs::create_directory(temporary_);
  }

  drillkit_testing::ScratchFolder scratch_;
  fs::path runtime_ = scratch_ / "runtime";
  fs::path temporary_ = scratch_ / "tmp";
  drillkit_testing::EnvironmentSetting runtime_setting_{"XDG_RUNTIME_DIR", runtime_.string()};
  drillkit_testing::EnvironmentSetting temporary_setting_{"TMPDIR", temporary_.string()};
};

TEST_F(PrivateFiles, TheRuntimeFolderComesFirstThenTheTemporaryOne) {
  EXPECT_EQ(private_folders(), (std::vector<fs::path>{runtime_, temporary_}));
  // The callback fills the file at the path it is given and returns an empty string for success,
  // or else the reason it failed.
  const MadeFile made = make_private_file(PrivateFile::keys, [](const fs::path& path) {
    drillkit_testing::write_file(path, "abc");
    return std::string{};
  });
  EXPECT_EQ(made.path.parent_path(), runtime_);
  EXPECT_EQ(drillkit_testing::read_file(made.path), "abc");
  EXPECT_EQ(fs::status(made.path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_TRUE(is_private_file(PrivateFile::keys, made.path));
  EXPECT_FALSE(is_private_file(PrivateFile::handover, made.path)) << "another kind's name";
  // The file name is a valid one here, but scratch_ itself is not one of the private folders.
  EXPECT_FALSE(is_private_file(PrivateFile::keys, scratch_ / made.path.filename()))
      << "another folder";
}

TEST_F(PrivateFiles, AFolderThatTakesNoWholeFileIsPassedByAndLeftEmpty) {
  // The callback refuses the runtime folder only, so the second folder is tried and takes the
  // file.
  const MadeFile made = make_private_file(PrivateFile::handover, [&](const fs::path& path) {
    return path.parent_path() == runtime_ ? std::string("no room") : std::string{};
  });
  EXPECT_EQ(made.path.parent_path(), temporary_);
  EXPECT_TRUE(is_private_file(PrivateFile::handover, made.path));
  // The file begun in the refused folder must be gone again.
  EXPECT_TRUE(fs::is_empty(runtime_));
}

TEST_F(PrivateFiles, WhenNoFolderTakesTheFileEachSaysWhyAndNothingIsLeft) {
  int tries = 0;
  const MadeFile made = make_private_file(PrivateFile::handover, [&](const fs::path& path) {
    ++tries;
    return path.parent_path().filename().string() + " is full";
  });
  EXPECT_TRUE(made.path.empty());
  EXPECT_EQ(tries, 2);
  // The reasons are joined in the order in which the folders were tried.
  EXPECT_EQ(made.error, "runtime is full; tmp is full");
  EXPECT_TRUE(fs::is_empty(runtime_));
  EXPECT_TRUE(fs::is_empty(temporary_));

  fs::remove(runtime_);  // a folder that is not there cannot even have the file made
  const MadeFile none = make_private_file(PrivateFile::keys, [&](const fs::path&) {
    return std::string("never called for the missing folder");
  });
  // Only the missing folder's part is looked for, since the temporary folder still exists and its
  // callback fails with a text of its own.
  EXPECT_NE(none.error.find(runtime_.string() + ": cannot make a file"), std::string::npos)
      << none.error;
}

}  // namespace
}  // namespace drillkit::testing
