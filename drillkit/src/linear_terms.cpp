#include "drillkit/linear_terms.h"

#include <cmath>

namespace drillkit {

namespace {

// floor(scale · r) + offset in single precision, as every value of the drills is kept: a
// draw just below a part's upper end may round up into the next part.
int scaled_draw(float draw, int scale, int offset) {
  return static_cast<int>(std::floor(static_cast<float>(scale) * draw)) + offset;
}

// The letter's place in the alphabet, 1..26, where i, l, o and u (easily taken for 1, 0 and
// v) give way to the letter after them, so that j, m, p and v come twice as often.
char letter_from_place(int place) {
  if (place == 9 || place == 12 || place == 15 || place == 21) ++place;
  return static_cast<char>('a' + place - 1);
}

}  // namespace

LinearTerms linear_terms_from(const LinearDraws& draws) {
  return {.coefficient = scaled_draw(draws.coefficient, 8, 2),
          .value = scaled_draw(draws.value, 9, 1),
          .constant = scaled_draw(draws.constant, 9, 1),
          .letter = letter_from_place(scaled_draw(draws.letter, 26, 1))};
}

LinearTerms draw_linear_terms(Random& random) {
  LinearDraws draws;
  draws.coefficient = random.next();
  draws.value = random.next();
  draws.constant = random.next();
  draws.letter = random.next();
  return linear_terms_from(draws);
}

}  // namespace drillkit
