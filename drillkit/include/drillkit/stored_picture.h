#pragma once
// StoredPicture: a rectangle of 2-bit pixels in signed 16-bit words.
// Word 0 is the width in bits (2 x pixels), word 1 the height, then the rows, top row first:
// four pixels a byte, the leftmost in bits 7 and 6, each row padded to whole bytes, the bytes
// packed into the words low byte first.

#include <cstdint>
#include <span>
#include <vector>

namespace drillkit {

using StoredPicture = std::vector<std::int16_t>;

struct PictureSize {
  int width = 0;   // pixels
  int height = 0;  // pixel rows
};

// Bytes of one packed row of a picture `width` pixels wide.
int picture_row_bytes(int width);
// Words a picture of this size fills, the two size words included.
int picture_word_count(PictureSize size);
// The size the first two words give; {0, 0} when they are missing or negative.
PictureSize picture_size(std::span<const std::int16_t> picture);
// Pixel (x, y) of a picture; 0 outside it or beyond its words.
int picture_pixel(std::span<const std::int16_t> picture, int x, int y);
// Packs colour numbers (row by row, `size.width` a row) into a StoredPicture.
StoredPicture pack_picture(PictureSize size, std::span<const std::uint8_t> colours);

}  // namespace drillkit
