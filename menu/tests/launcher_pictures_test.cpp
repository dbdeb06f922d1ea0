#include <gtest/gtest.h>

#include <string>

#include "drillkit_testing/files.h"
#include "drillkit_testing/program_run.h"

namespace {

// The committed word lists are what the generator makes now: drawings and lists never drift.
TEST(LauncherPictures, CommittedListsAreTheGeneratorsOutput) {
  const drillkit_testing::GeneratedFile made =
      drillkit_testing::run_generator(LAUNCHER_PICTURES_TOOL);
  ASSERT_EQ(made.status, 0) << LAUNCHER_PICTURES_TOOL;
  const std::string committed = drillkit_testing::read_file(LAUNCHER_PICTURES_INC);
  ASSERT_FALSE(committed.empty());
  EXPECT_TRUE(made.text == committed)
      << "drillkit/src/launcher_pictures.inc is stale: build the target update_launcher_pictures";
}

}  // namespace
