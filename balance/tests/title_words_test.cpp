#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

std::string file_text(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The committed words are what the generator makes now: nobody edited them by hand, and
// a change to the artwork was written out.
TEST(TitleWords, CommittedFileIsTheGeneratorsOutput) {
  const fs::path committed =
      fs::path(__FILE__).parent_path().parent_path() / "src" / "title_words.inc";
  const fs::path made =
      fs::temp_directory_path() / ("balance_title_words_" + std::to_string(::getpid()) + ".inc");
  const std::string command =
      "'" + std::string(DRILL_BIN_DIR) + "/balance_title' '" + made.string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  std::string made_text = file_text(made);
  fs::remove(made);
  ASSERT_FALSE(made_text.empty());
  EXPECT_EQ(made_text, file_text(committed));
}

}  // namespace
