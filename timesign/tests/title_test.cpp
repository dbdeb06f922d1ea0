// The title picture: the committed words are what the generator draws, and the lesson
// loads them into the hand-over and shows them at (40, 65).

#include <gtest/gtest.h>

#include "drill_fixture.h"
#include "drillkit/stored_picture.h"
#include "drillkit_testing/files.h"
#include "drillkit_testing/program_run.h"
#include "title_words.h"

namespace timesign {
namespace {

TEST(Title, CommittedWordsAreTheGeneratorsOutput) {
  const drillkit_testing::GeneratedFile made =
      drillkit_testing::run_generator(DRILL_BIN_DIR "/timesign_title");
  ASSERT_EQ(made.status, 0) << DRILL_BIN_DIR "/timesign_title";
  EXPECT_FALSE(made.text.empty());
  EXPECT_TRUE(made.text == drillkit_testing::read_file(TIMESIGN_TITLE_INC))
      << "run timesign_title " << TIMESIGN_TITLE_INC << " and commit the result";
}

TEST(Title, LoadedAfterTheSentencesAndDrawnAtItsPlace) {
  testing::DrillRun run("");
  run.lesson.start_up();
  const drillkit::StoredPicture& title = run.record.title_picture;
  ASSERT_EQ(title[0], 474);
  ASSERT_EQ(title[1], 34);
  for (std::size_t i = 0; i < title_word_count; ++i) ASSERT_EQ(title[i + 1], title_words()[i]);
  EXPECT_EQ(run.drill.sign_sentences()[1][1], "The product is positive.");

  run.lesson.draw_frame();
  const auto& screen = run.machine.screen();
  for (int y = 0; y < 34; ++y)
    for (int x = 0; x < 237; ++x)
      ASSERT_EQ(screen.pixel(40 + x, 65 + y), drillkit::picture_pixel(title, x, y))
          << x << "," << y;
}

// The heading's letters (colour 1) are outlined in colour 2: no letter pixel touches the
// background. Below them the bar's edge is colour 3 with colour-1 dots inside.
TEST(Title, LettersOutlinedOverAnEdgedBar) {
  drillkit::StoredPicture title{474};
  title.insert(title.end(), title_words().begin(), title_words().end());
  int letter_pixels = 0, outline_pixels = 0, edge_pixels = 0, dots = 0;
  for (int y = 0; y < 34; ++y)
    for (int x = 0; x < 237; ++x) {
      const int colour = drillkit::picture_pixel(title, x, y);
      const bool heading = y < 21;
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
