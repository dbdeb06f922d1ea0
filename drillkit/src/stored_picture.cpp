/*
 * Packs two-bit colours into 16-bit words and reads single pixels back. Two header words, the
 * width in bits and the height, come before rows that are each padded to a whole byte. The low
 * half of a word is the earlier byte, and the leftmost pixel sits in a byte's top bits; packing
 * and reading must agree on this. Pixels outside the picture or past the end of its words read as
 * 0.
 */
#include "drillkit/stored_picture.h"

#include <stdexcept>

namespace drillkit {
namespace {

constexpr int size_words = 2;

// The byte at `index` of the packed rows, or -1 when the words end before it.
int picture_byte(std::span<const std::int16_t> picture, std::size_t index) {
  std::size_t word = size_words + index / 2;
  if (word >= picture.size()) return -1;
  auto bits = static_cast<std::uint16_t>(picture[word]);
  return index % 2 == 0 ? bits & 0xFF : bits >> 8;
}

}  // namespace

int picture_row_bytes(int width) {
  // Rounds up to whole bytes: 5 pixels are 10 bits, so 2 bytes.
  return width <= 0 ? 0 : (2 * width + 7) / 8;
}

int picture_word_count(PictureSize size) {
  if (size.width <= 0 || size.height <= 0) return size_words;
  // An odd byte count takes one more word: 3 rows of 1 byte need 2 words after the header.
  return size_words + (size.height * picture_row_bytes(size.width) + 1) / 2;
}

PictureSize picture_size(std::span<const std::int16_t> picture) {
  if (picture.size() < size_words || picture[0] < 0 || picture[1] < 0) return {};
  return {picture[0] / 2, picture[1]};
}

int picture_pixel(std::span<const std::int16_t> picture, int x, int y) {
  PictureSize size = picture_size(picture);
  if (x < 0 || y < 0 || x >= size.width || y >= size.height) return 0;
  auto index = static_cast<std::size_t>(y * picture_row_bytes(size.width) + x / 4);
  int byte = picture_byte(picture, index);
  if (byte < 0) return 0;
  return byte >> (6 - 2 * (x % 4)) & 3;
}

StoredPicture pack_picture(PictureSize size, std::span<const std::uint8_t> colours) {
  // Word 0 holds the width in bits, so the width is at most 16383 pixels.
  if (size.width > 16383 || size.height > 32767) {
    throw std::invalid_argument("picture too large for a StoredPicture");
  }
  if (size.width <= 0 || size.height <= 0) size = {};
  StoredPicture picture(static_cast<std::size_t>(picture_word_count(size)), 0);
  picture[0] = static_cast<std::int16_t>(2 * size.width);
  picture[1] = static_cast<std::int16_t>(size.height);
  int row_bytes = picture_row_bytes(size.width);
  for (int y = 0; y < size.height; ++y) {
    for (int x = 0; x < size.width; ++x) {
      auto at = static_cast<std::size_t>(y * size.width + x);
      // Pixels without a colour keep the 0 the words were filled with.
      if (at >= colours.size()) return picture;
      int colour = colours[at] & 3;
      auto index = static_cast<std::size_t>(y * row_bytes + x / 4);
      // Odd bytes are the high half: x = 5 in row 0 is byte 1, so the shift is 6 - 2 + 8 = 12.
      int shift = 6 - 2 * (x % 4) + (index % 2 == 0 ? 0 : 8);
      auto& word = picture[size_words + index / 2];
      word = static_cast<std::int16_t>(static_cast<std::uint16_t>(word) | colour << shift);
    }
  }
  return picture;
}

}  // namespace drillkit
