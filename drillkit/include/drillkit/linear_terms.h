#pragma once
// The parts of a·v + b that an expression to evaluate or an equation to solve is made of,
// drawn from the lesson's random stream.

#include "drillkit/random.h"

namespace drillkit {

struct LinearTerms {
  int coefficient = 2;  // a, 2..9
  int value = 1;        // the value of the letter v, 1..9
  int constant = 1;     // b, 1..9
  char letter = 'x';    // a..z without i, l, o, u
};

// Four uniform draws in [0, 1), named in the order they are taken from the stream.
struct LinearDraws {
  float coefficient = 0;
  float value = 0;
  float constant = 0;
  float letter = 0;
};

// The terms that these draws give.
LinearTerms linear_terms_from(const LinearDraws& draws);
// Takes four draws from the stream, in the order of LinearDraws.
LinearTerms draw_linear_terms(Random& random);

}  // namespace drillkit
