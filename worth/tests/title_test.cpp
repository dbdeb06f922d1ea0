// The title picture: remade by its generator, carried after the diagnosis texts, and drawn
// as white letters outlined in colour 1.
#include <gtest/gtest.h>

#include <stdexcept>

#include "drillkit/stored_picture.h"
#include "drillkit_testing/files.h"
#include "drillkit_testing/program_run.h"
#include "worth_lesson.h"

namespace {

TEST(TitleWords, TheGeneratorRemakesTheCommittedFile) {
  const drillkit_testing::GeneratedFile made =
      drillkit_testing::run_generator(DRILL_BIN_DIR "/worth_title");
  ASSERT_EQ(made.status, 0);
  EXPECT_FALSE(made.text.empty());
  EXPECT_EQ(made.text, drillkit_testing::read_file(WORTH_TITLE_INC))
      << "run worth_title " WORTH_TITLE_INC " and look at the picture";
}

TEST(TitleWords, FollowTheThreeDiagnosisTextsInTheBuiltInList) {
  worth::WorthDrill drill;
  drillkit::BuiltInList& list = drill.built_in_list();
  EXPECT_EQ(list.read_text(), "You substituted the wrong number.");
  EXPECT_EQ(list.read_text(), "You multiplied incorrectly.");
  EXPECT_EQ(list.read_text(), "You added incorrectly.");
  for (int i = 0; i < 552; ++i) list.read_number();
  EXPECT_THROW(list.read_number(), std::logic_error);
}

TEST(TitlePicture, ShowsWhiteLettersOutlinedInColourOne) {
  worth_test::WorthLesson run("", 1);
  const drillkit::StoredPicture& picture = run.record.title_picture;
  ASSERT_EQ(picture[0], 432);
  ASSERT_EQ(picture[1], 31);
  int letter_pixels = 0;
  for (int y = 0; y < 31; ++y) {
    for (int x = 0; x < 216; ++x) {
      const int colour = drillkit::picture_pixel(picture, x, y);
      SCOPED_TRACE(::testing::Message() << "(" << x << ", " << y << ")");
      ASSERT_NE(colour, 2);
      if (colour != 0) {
        ASSERT_GE(y, 4) << "the top four rows are blank";
        ASSERT_LT(y, 24) << "the last rows are blank";
      }
      bool touches_background = false, touches_letter = false;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int next = drillkit::picture_pixel(picture, x + dx, y + dy);
          touches_background |= next == 0;
          touches_letter |= next == 3;
        }
      }
      if (colour == 3) {
        ++letter_pixels;
        ASSERT_FALSE(touches_background) << "a letter pixel without its outline";
      }
      if (colour == 1) {
        ASSERT_TRUE(touches_letter) << "an outline pixel away from the letters";
      }
    }
  }
  EXPECT_GT(letter_pixels, 1000) << "two words of large letters";
}

}  // namespace
