// The title picture: carried after the diagnosis texts, and drawn as white letters outlined
// in colour 1.
#include <gtest/gtest.h>

#include <stdexcept>

#include "drillkit/stored_picture.h"
#include "drillkit/tutor_profile.h"
#include "title_words.h"
#include "worth_lesson.h"

namespace {

const drillkit::TitleLayout& layout() {
  return drillkit::tutor_profile(drillkit::Tutor::worth).title;
}

// The list is read in sequence, so the order of the calls is part of the check: three texts, then
// the title's numbers, then an exception because nothing may follow them.
TEST(TitleWords, FollowTheThreeDiagnosisTextsInTheBuiltInList) {
  worth::WorthDrill drill;
  drillkit::BuiltInList& list = drill.built_in_list();
  EXPECT_EQ(list.read_text(), "You substituted the wrong number.");
  EXPECT_EQ(list.read_text(), "You multiplied incorrectly.");
  EXPECT_EQ(list.read_text(), "You added incorrectly.");
  ASSERT_EQ(worth::title_words().size(), static_cast<std::size_t>(layout().list_words));
  for (std::int16_t word : worth::title_words()) EXPECT_EQ(list.read_number(), word);
  EXPECT_THROW(list.read_number(), std::logic_error);
}

TEST(TitlePicture, ShowsWhiteLettersOutlinedInColourOne) {
  worth_test::WorthLesson run("", 1);
  const drillkit::StoredPicture& picture = run.record.title_picture;
  const int width = layout().x2 - layout().x1 + 1;
  const int height = layout().y2 - layout().y1 + 1;
  // The first element is twice the width because a pixel takes two bits; the second is the height
  // in rows.
  ASSERT_EQ(picture[0], 2 * width);
  ASSERT_EQ(picture[1], height);
  // The zero words before the list's: whole blank rows.
  const int row_bytes = drillkit::picture_row_bytes(width);
  // A word has two bytes. The zero words must fill whole rows, or the division below would round
  // down and hide a partly blank row.
  ASSERT_EQ(2 * layout().zero_words_before % row_bytes, 0);
  const int blank_rows = 2 * layout().zero_words_before / row_bytes;
  int letter_pixels = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int colour = drillkit::picture_pixel(picture, x, y);
      SCOPED_TRACE(::testing::Message() << "(" << x << ", " << y << ")");
      ASSERT_NE(colour, 2);
      if (colour != 0) {
        ASSERT_GE(y, blank_rows) << "the top rows are blank";
        ASSERT_LT(y, 24) << "the last rows are blank";
      }
      // Looks at the pixel and its eight neighbours. On the border this asks for positions one
      // step outside the picture, such as x = -1, so picture_pixel has to accept them.
      bool touches_background = false, touches_letter = false;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int next = drillkit::picture_pixel(picture, x + dx, y + dy);
          touches_background |= next == 0;
          touches_letter |= next == 3;
        }
      }
      // Together these two rules make the outline one pixel thick: no letter pixel meets the
      // background, even diagonally, and no outline pixel lies further than one step from a
      // letter.
      if (colour == 3) {
        ++letter_pixels;
        ASSERT_FALSE(touches_background) << "a letter pixel without its outline";
      }
      if (colour == 1) {
        ASSERT_TRUE(touches_letter) << "an outline pixel away from the letters";
      }
    }
  }
  // Without a minimum, an entirely blank picture would pass the loop above.
  EXPECT_GT(letter_pixels, 1000) << "two words of large letters";
}

}  // namespace
