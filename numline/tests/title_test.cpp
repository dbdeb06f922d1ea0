// numline's title picture: the generator's list is the one built in, and it loads into
// the record as a 217 x 17 picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "drillkit/default_handover.h"
#include "drillkit/headless_platform.h"
#include "drillkit/lesson.h"
#include "drillkit/tutor_profile.h"
#include "numline_drill.h"
#include "title_words.h"

namespace {

namespace fs = std::filesystem;

std::string read_file(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(Title, GeneratorGivesTheBuiltInList) {
  const fs::path made = fs::temp_directory_path() / "numline_title_words_test.inc";
  const std::string command = "'" DRILL_BIN_DIR "/numline_title' '" + made.string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string built_in = read_file(NUMLINE_SOURCE_DIR "/src/title_words.inc");
  EXPECT_FALSE(built_in.empty());
  EXPECT_EQ(read_file(made), built_in) << "run numline_title on numline/src/title_words.inc";
  fs::remove(made);
}

TEST(Title, LoadsAsOutlinedDottedLettersWithAShadow) {
  ASSERT_EQ(numline::title_words().size(), 440u);
  EXPECT_EQ(numline::title_words()[0], 17);

  drillkit::HeadlessPlatform platform;
  drillkit::Machine machine{platform};
  drillkit::HandOver record = drillkit::default_handover(drillkit::Tutor::numline);
  numline::NumlineDrill drill;
  drillkit::Lesson lesson{machine, record, drillkit::tutor_profile(drillkit::Tutor::numline),
                          drill};
  lesson.load_images();
  const drillkit::StoredPicture& title = record.title_picture;
  EXPECT_EQ(title[0], 434);
  EXPECT_EQ(title[1], 17);

  int colours[4] = {};
  for (int y = 0; y < 17; ++y)
    for (int x = 0; x < 217; ++x) ++colours[drillkit::picture_pixel(title, x, y)];
  EXPECT_GT(colours[3], 500) << "outline";
  EXPECT_GT(colours[1], 100) << "dots";
  EXPECT_GT(colours[2], 200) << "shadow";
  for (int x = 0; x < 217; ++x) EXPECT_EQ(drillkit::picture_pixel(title, x, 16), 0) << x;
}

}  // namespace
