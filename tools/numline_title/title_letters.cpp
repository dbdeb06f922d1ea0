/*
 * Keeps the strokes of the title's characters in constant tables and finds them by character. A
 * drawing is a list of horizontal and vertical runs, so slopes and curves are built from short
 * runs and single pixels. The lookup table pairs a drawing with its width, which the caller uses
 * to advance to the next letter, so the width has to agree with the columns the strokes cover.
 */
#include "title_letters.h"

#include <stdexcept>
#include <string>

namespace numline_title {

namespace {

// Tall, narrow capitals five pixels wide; corners are cut to round the bowls.
constexpr Stroke letter_a[] = {{0, 1, 0, 12}, {4, 1, 4, 12}, {1, 0, 3, 0}, {0, 6, 4, 6}};
constexpr Stroke letter_b[] = {{0, 0, 0, 12},  {0, 0, 3, 0}, {0, 6, 3, 6},
                               {0, 12, 3, 12}, {4, 1, 4, 5}, {4, 7, 4, 11}};
// The right column has ink in rows 1 and 11 alone, which leaves the side open between them.
constexpr Stroke letter_c[] = {
    {1, 0, 3, 0}, {4, 1, 4, 1}, {0, 1, 0, 11}, {4, 11, 4, 11}, {1, 12, 3, 12}};
constexpr Stroke letter_d[] = {{0, 0, 0, 12}, {0, 0, 3, 0}, {0, 12, 3, 12}, {4, 1, 4, 11}};
constexpr Stroke letter_e[] = {{0, 0, 4, 0}, {0, 0, 0, 12}, {0, 6, 3, 6}, {0, 12, 4, 12}};
// Shaped like the C, but the right column is inked from row 6 down to 11 and a short bar enters at
// row 6.
constexpr Stroke letter_g[] = {{1, 0, 3, 0}, {4, 1, 4, 1},  {0, 1, 0, 11},
                               {3, 6, 4, 6}, {4, 6, 4, 11}, {1, 12, 3, 12}};
constexpr Stroke letter_i[] = {{0, 0, 0, 12}};
// The diagonal is a staircase of three vertical runs: column 1 in rows 1 to 3, column 2 in rows 4
// to 8, column 3 in rows 9 to 11.
constexpr Stroke letter_n[] = {
    {0, 0, 0, 12}, {4, 0, 4, 12}, {1, 1, 1, 3}, {2, 4, 2, 8}, {3, 9, 3, 11}};
constexpr Stroke letter_r[] = {{0, 0, 0, 12}, {0, 0, 3, 0},  {0, 6, 3, 6},  {4, 1, 4, 5},
                               {2, 7, 2, 8},  {3, 9, 3, 10}, {4, 11, 4, 12}};
constexpr Stroke letter_s[] = {{1, 0, 3, 0},  {4, 1, 4, 1},   {0, 1, 0, 5},  {1, 6, 3, 6},
                               {4, 7, 4, 11}, {0, 11, 0, 11}, {1, 12, 3, 12}};
constexpr Stroke letter_t[] = {{0, 0, 4, 0}, {2, 1, 2, 12}};
constexpr Stroke letter_u[] = {{0, 0, 0, 11}, {4, 0, 4, 11}, {1, 12, 3, 12}};
constexpr Stroke ampersand[] = {{1, 0, 2, 0},  {0, 1, 0, 4},   {3, 1, 3, 3}, {2, 4, 2, 4},
                                {1, 5, 1, 5},  {0, 6, 0, 11},  {2, 6, 2, 6}, {3, 7, 3, 8},
                                {4, 9, 4, 10}, {3, 11, 3, 11}, {5, 6, 5, 8}, {5, 11, 5, 12},
                                {1, 12, 2, 12}};

struct NamedLetter {
  char character;
  Letter letter;
};
// A space takes the room of a letter two pixels wide: six blank pixels between outlines.
constexpr NamedLetter letters[] = {
    {'A', {5, letter_a}},  {'B', {5, letter_b}}, {'C', {5, letter_c}}, {'D', {5, letter_d}},
    {'E', {5, letter_e}},  {'G', {5, letter_g}}, {'I', {1, letter_i}}, {'N', {5, letter_n}},
    {'R', {5, letter_r}},  {'S', {5, letter_s}}, {'T', {5, letter_t}}, {'U', {5, letter_u}},
    {'&', {6, ampersand}}, {' ', {2, {}}}};

}  // namespace

// The Letter is returned by value, but its strokes are a view of the constant arrays above, so it
// stays valid for the whole run. A character without an entry, lower case included, throws.
Letter title_letter(char character) {
  for (const NamedLetter& named : letters)
    if (named.character == character) return named.letter;
  throw std::invalid_argument(std::string("no title letter for '") + character + "'");
}

}  // namespace numline_title
