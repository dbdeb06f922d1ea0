// numline's title picture: the generator's list is the one built in, and it loads into
// the record as a 217 x 17 picture.
#include <gtest/gtest.h>

#include <string>

#include "drillkit/default_handover.h"
#include "drillkit/headless_platform.h"
#include "drillkit/lesson.h"
#include "drillkit/tutor_profile.h"
#include "drillkit_testing/files.h"
#include "drillkit_testing/program_run.h"
#include "numline_drill.h"
#include "title_words.h"

namespace {

TEST(Title, GeneratorGivesTheBuiltInList) {
  const drillkit_testing::GeneratedFile made =
      drillkit_testing::run_generator(DRILL_BIN_DIR "/numline_title");
  ASSERT_EQ(made.status, 0);
  const std::string built_in =
      drillkit_testing::read_file(NUMLINE_SOURCE_DIR "/src/title_words.inc");
  EXPECT_FALSE(built_in.empty());
  EXPECT_EQ(made.text, built_in) << "run numline_title on numline/src/title_words.inc";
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
