/*
 * Draws one title's capitals and its ampersand as lists of straight strokes, which become bitmaps
 * of one common height when the letter set is first asked for. A stroke gives its two ends as
 * column and row, both inked. The set holds just the characters that title uses; looking up
 * another one throws.
 */
#include "title_letters.h"

namespace title_art {

namespace {

// Stroke rows run from 0 to 12, so a full-height stem ends at row 12.
constexpr int letter_height = 13;

// Tall, narrow capitals five pixels wide; corners are cut to round the bowls.
constexpr Stroke letter_a[] = {{0, 1, 0, 12}, {4, 1, 4, 12}, {1, 0, 3, 0}, {0, 6, 4, 6}};
constexpr Stroke letter_b[] = {{0, 0, 0, 12},  {0, 0, 3, 0}, {0, 6, 3, 6},
                               {0, 12, 3, 12}, {4, 1, 4, 5}, {4, 7, 4, 11}};
constexpr Stroke letter_c[] = {
    {1, 0, 3, 0}, {4, 1, 4, 1}, {0, 1, 0, 11}, {4, 11, 4, 11}, {1, 12, 3, 12}};
constexpr Stroke letter_d[] = {{0, 0, 0, 12}, {0, 0, 3, 0}, {0, 12, 3, 12}, {4, 1, 4, 11}};
constexpr Stroke letter_e[] = {{0, 0, 4, 0}, {0, 0, 0, 12}, {0, 6, 3, 6}, {0, 12, 4, 12}};
constexpr Stroke letter_g[] = {{1, 0, 3, 0}, {4, 1, 4, 1},  {0, 1, 0, 11},
                               {3, 6, 4, 6}, {4, 6, 4, 11}, {1, 12, 3, 12}};
constexpr Stroke letter_i[] = {{0, 0, 0, 12}};
// Slanted strokes are refused, so the diagonal is three upright runs, each one column further
// right: rows 1 to 3, 4 to 8 and 9 to 11.
constexpr Stroke letter_n[] = {
    {0, 0, 0, 12}, {4, 0, 4, 12}, {1, 1, 1, 3}, {2, 4, 2, 8}, {3, 9, 3, 11}};
// The leg steps one column right every two rows, from column 2 at row 7 to column 4 at row 12.
constexpr Stroke letter_r[] = {{0, 0, 0, 12}, {0, 0, 3, 0},  {0, 6, 3, 6},  {4, 1, 4, 5},
                               {2, 7, 2, 8},  {3, 9, 3, 10}, {4, 11, 4, 12}};
constexpr Stroke letter_s[] = {{1, 0, 3, 0},  {4, 1, 4, 1},   {0, 1, 0, 5},  {1, 6, 3, 6},
                               {4, 7, 4, 11}, {0, 11, 0, 11}, {1, 12, 3, 12}};
constexpr Stroke letter_t[] = {{0, 0, 4, 0}, {2, 1, 2, 12}};
constexpr Stroke letter_u[] = {{0, 0, 0, 11}, {4, 0, 4, 11}, {1, 12, 3, 12}};
// Column 5 is inked too, so this cell is six wide.
constexpr Stroke ampersand[] = {{1, 0, 2, 0},  {0, 1, 0, 4},   {3, 1, 3, 3}, {2, 4, 2, 4},
                                {1, 5, 1, 5},  {0, 6, 0, 11},  {2, 6, 2, 6}, {3, 7, 3, 8},
                                {4, 9, 4, 10}, {3, 11, 3, 11}, {5, 6, 5, 8}, {5, 11, 5, 12},
                                {1, 12, 2, 12}};

// A letter cell of the title's height with its strokes inked.
LetterBitmap stroked(int width, std::span<const Stroke> strokes) {
  return LetterBitmap::from_strokes(width, letter_height, strokes);
}

}  // namespace

const LetterSet& numline_letters() {
  // Built once and kept for the whole run, because placed letters hold pointers into the set.
  static const LetterSet set{{
      {'A', stroked(5, letter_a)},
      {'B', stroked(5, letter_b)},
      {'C', stroked(5, letter_c)},
      {'D', stroked(5, letter_d)},
      {'E', stroked(5, letter_e)},
      {'G', stroked(5, letter_g)},
      {'I', stroked(1, letter_i)},
      {'N', stroked(5, letter_n)},
      {'R', stroked(5, letter_r)},
      {'S', stroked(5, letter_s)},
      {'T', stroked(5, letter_t)},
      {'U', stroked(5, letter_u)},
      {'&', stroked(6, ampersand)},
  }};
  return set;
}

}  // namespace title_art
