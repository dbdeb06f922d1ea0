// The title picture: the lesson loads the built-in words after the sign sentences into the
// hand-over and shows them where the profile puts them.

#include <gtest/gtest.h>

#include "drillkit/stored_picture.h"
#include "drillkit/tutor_profile.h"
#include "timesign_rig.h"
#include "title_words.h"

namespace timesign {
namespace {

const drillkit::TitleLayout& layout() {
  return drillkit::tutor_profile(drillkit::Tutor::timesign).title;
}

TEST(Title, LoadedAfterTheSentencesAndDrawnAtItsPlace) {
  ASSERT_EQ(title_words().size(), static_cast<std::size_t>(layout().list_words));
  testing::TimesignRig run("");
  run.lesson.start_up();
  const drillkit::StoredPicture& title = run.record.title_picture;
  const drillkit::PictureSize size = drillkit::picture_size(title);
  EXPECT_EQ(size.width, layout().x2 - layout().x1 + 1);
  EXPECT_EQ(size.height, layout().y2 - layout().y1 + 1);
  for (std::size_t i = 0; i < title_words().size(); ++i)
    ASSERT_EQ(title[i + 1], title_words()[i]) << "word " << i + 1;
  EXPECT_EQ(run.drill.sign_sentences()[1][1], "The product is positive.");

  run.lesson.draw_frame();
  const auto& screen = run.machine.screen();
  for (int y = 0; y < size.height; ++y)
    for (int x = 0; x < size.width; ++x)
      ASSERT_EQ(screen.pixel(layout().place.x + x, layout().place.y + y),
                drillkit::picture_pixel(title, x, y))
          << x << "," << y;
}

// The heading's letters (colour 1) are outlined in colour 2: no letter pixel touches the
// background. Below them the bar's edge is colour 3 with colour-1 dots inside.
TEST(Title, LettersOutlinedOverAnEdgedBar) {
  const int width = layout().x2 - layout().x1 + 1;
  drillkit::StoredPicture title{static_cast<std::int16_t>(2 * width)};
  title.insert(title.end(), title_words().begin(), title_words().end());
  const drillkit::PictureSize size = drillkit::picture_size(title);
  constexpr int heading_rows = 21;  // the letters and their outline
  int letter_pixels = 0, outline_pixels = 0, edge_pixels = 0, dots = 0;
  for (int y = 0; y < size.height; ++y)
    for (int x = 0; x < size.width; ++x) {
      const int colour = drillkit::picture_pixel(title, x, y);
      const bool heading = y < heading_rows;
      if (heading && colour == 1) {
        ++letter_pixels;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx)
            EXPECT_NE(drillkit::picture_pixel(title, x + dx, y + dy), 0) << x << "," << y;
      }
      outline_pixels += heading && colour == 2;
      edge_pixels += !heading && colour == 3;
      dots += !heading && colour == 1;
      EXPECT_FALSE(heading && colour == 3) << x << "," << y;
      EXPECT_FALSE(!heading && colour == 2) << x << "," << y;
    }
  EXPECT_GT(letter_pixels, 1000);
  EXPECT_GT(outline_pixels, 1000);
  EXPECT_GT(edge_pixels, 400);
  EXPECT_GT(dots, 200);
}

}  // namespace
}  // namespace timesign
