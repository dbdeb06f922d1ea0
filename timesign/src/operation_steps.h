#pragma once
// Where the multiplication and the division part ways in the three options. The option
// routines are written once for both; what they do differently is read from here.

#include <optional>
#include <string_view>

#include "drillkit/tutor_profile.h"
#include "mul_div_problem.h"

namespace timesign {

// Which wrong signed answer in guided practice earns the sign rule.
enum class SignSlip {
  minus_left_out,  // only the unsigned answer of a negative answer
  sign_wrong,      // the right size with either wrong sign
};

// Whether the quiz prints the answer into the problem before the praise or after it.
enum class AnswerOrder { answer_then_praise, praise_then_answer };

struct OperationSteps {
  // Option 1: the word before the unsigned problem on row 20, and the division's bar over
  // it, drawn before the pause.
  std::string_view demonstration_word;
  std::optional<drillkit::PixelPoint> demonstration_bar;

  // Option 2: the word beside the counters and its place; the division's bar over the
  // unsigned problem, drawn before a pause ahead of the answer; whether the hint rows are
  // cleared before the unsigned answer is judged; the column of the correction; whether the
  // completed unsigned fact is printed; which slip earns the sign rule.
  drillkit::TextPlace guided_word_place;
  std::string_view guided_word;
  std::optional<drillkit::PixelPoint> guided_bar;
  bool clear_before_judging;
  int correction_column;
  bool completes_fact;
  SignSlip sign_slip;

  // Option 3: the order of answer and praise, and the column of the offer to demonstrate.
  AnswerOrder answer_order;
  int offer_column;
};

const OperationSteps& steps_of(Operation operation);

}  // namespace timesign
