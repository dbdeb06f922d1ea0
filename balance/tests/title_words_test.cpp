#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "drillkit_testing/files.h"
#include "drillkit_testing/program_run.h"

namespace {

namespace fs = std::filesystem;

// The committed words are what the generator makes now: nobody edited them by hand, and
// a change to the artwork was written out.
TEST(TitleWords, CommittedFileIsTheGeneratorsOutput) {
  const fs::path committed =
      fs::path(__FILE__).parent_path().parent_path() / "src" / "title_words.inc";
  const drillkit_testing::GeneratedFile made =
      drillkit_testing::run_generator(DRILL_BIN_DIR "/balance_title");
  ASSERT_EQ(made.status, 0) << DRILL_BIN_DIR "/balance_title";
  ASSERT_FALSE(made.text.empty());
  EXPECT_EQ(made.text, drillkit_testing::read_file(committed));
}

}  // namespace
