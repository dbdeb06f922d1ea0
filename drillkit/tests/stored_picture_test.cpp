/*
 * Checks the packed picture format in both directions, from colours to words with pack_picture and
 * from words to colours with picture_pixel. The first two words hold the width in bits, two for
 * each pixel, and the height; the pixel rows follow, each padded to a whole byte.
 */
#include "drillkit/stored_picture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace drillkit {
namespace {

TEST(PackPicture, GivesThePackedWordsOfEightPixels) {
  struct Case {
    std::vector<std::uint8_t> colours;
    std::int16_t word;
  };
  // Four pixels fill a byte with the leftmost in the top two bits, and the first byte is the low
  // half of the word. So {0, 1, 0, 0} is 0x10, and twice that gives 0x1010, or 4112.
  for (const Case& c :
       std::vector<Case>{{{1, 1, 1, 1, 1, 1, 1, 1}, 21845},
                         {{3, 3, 3, 3, 3, 3, 3, 3}, -1},
                         {{0, 1, 0, 0, 0, 1, 0, 0}, 4112},
                         {{3, 0, 0, 0, 0, 0, 0, 0}, 0x00C0},
                         {{0, 0, 0, 0, 2, 0, 0, 0}, static_cast<std::int16_t>(0x8000)}}) {
    EXPECT_EQ(pack_picture({8, 1}, c.colours), (StoredPicture{16, 1, c.word}));
    for (int x = 0; x < 8; ++x) {
      EXPECT_EQ(picture_pixel(StoredPicture{16, 1, c.word}, x, 0),
                c.colours[static_cast<std::size_t>(x)])
          << "word " << c.word << " pixel " << x;
    }
  }
}

TEST(PictureLayout, RowsArePaddedToBytesAndPackedWithoutGaps) {
  EXPECT_EQ(picture_row_bytes(217), 55);
  EXPECT_EQ(picture_row_bytes(237), 60);
  EXPECT_EQ(picture_row_bytes(1), 1);
  // 237 pixels take 60 bytes a row, and 34 rows make 2040 bytes, or 1020 words, plus the two size
  // words.
  EXPECT_EQ(picture_word_count({237, 34}), 1022);
  EXPECT_EQ(picture_word_count({217, 17}), 470);
  EXPECT_EQ(picture_word_count({216, 31}), 839);
  EXPECT_EQ(picture_word_count({223, 26}), 730);
  EXPECT_EQ(picture_word_count({3, 3}), 2 + 2);  // three bytes fill two words
}

TEST(PictureLayout, TheLastByteOfA217PixelRowHoldsOnePixelInItsTopBits) {
  std::vector<std::uint8_t> colours(217 * 2, 3);
  StoredPicture picture = pack_picture({217, 2}, colours);
  ASSERT_EQ(picture.size(), 2u + 55u);
  // Row 0 is bytes 0..54: byte 54 is the low byte of word 2 + 27.
  EXPECT_EQ(static_cast<std::uint16_t>(picture[2 + 27]) & 0xFF, 0xC0);
  // Row 1 starts right after it, in the high byte of the same word.
  EXPECT_EQ(static_cast<std::uint16_t>(picture[2 + 27]) >> 8, 0xFF);
  EXPECT_EQ(picture_pixel(picture, 216, 1), 3);
  EXPECT_EQ(picture_pixel(picture, 217, 1), 0);
}

TEST(PictureSize, ComesFromTheFirstTwoWords) {
  EXPECT_EQ(picture_size(StoredPicture{474, 34}).width, 237);
  EXPECT_EQ(picture_size(StoredPicture{474, 34}).height, 34);
  // A missing height or a negative width gives a size of zero, so short or damaged data yields an
  // empty picture.
  EXPECT_EQ(picture_size(StoredPicture{16}).width, 0);
  EXPECT_EQ(picture_size(StoredPicture{-2, 5}).width, 0);
  EXPECT_EQ(picture_size(StoredPicture{}).height, 0);
}

TEST(PicturePixel, IsZeroOutsideThePictureAndBeyondItsWords) {
  StoredPicture picture{16, 2, -1};  // the second row has no word
  EXPECT_EQ(picture_pixel(picture, 7, 0), 3);
  EXPECT_EQ(picture_pixel(picture, 0, 1), 0);
  EXPECT_EQ(picture_pixel(picture, 8, 0), 0);
  EXPECT_EQ(picture_pixel(picture, -1, 0), 0);
}

TEST(PackPicture, LeavesMissingColoursAtZero) {
  // Colours run row by row, so the fifth belongs to pixel (0, 1) and the three after it are
  // missing.
  StoredPicture picture = pack_picture({4, 2}, std::vector<std::uint8_t>{1, 2, 3, 1, 3});
  EXPECT_EQ(picture_pixel(picture, 3, 0), 1);
  EXPECT_EQ(picture_pixel(picture, 0, 1), 3);
  EXPECT_EQ(picture_pixel(picture, 1, 1), 0);
}

}  // namespace
}  // namespace drillkit
