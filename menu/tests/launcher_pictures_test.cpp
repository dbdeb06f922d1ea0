#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "test_folder.h"

namespace {

std::string file_text(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The committed word lists are what the generator makes now: drawings and lists never drift.
TEST(LauncherPictures, CommittedListsAreTheGeneratorsOutput) {
  const menu_tests::TestFolder folder;
  const auto made = folder / "launcher_pictures.inc";
  const std::string command = std::string(LAUNCHER_PICTURES_TOOL) + " '" + made.string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const std::string committed = file_text(LAUNCHER_PICTURES_INC);
  ASSERT_FALSE(committed.empty());
  EXPECT_TRUE(file_text(made) == committed)
      << "drillkit/src/launcher_pictures.inc is stale: build the target update_launcher_pictures";
}

}  // namespace
