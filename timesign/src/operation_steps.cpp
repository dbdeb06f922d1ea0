/*
 * Keeps one constant table for each operation, from which the demonstration and the guided
 * practice read places, words and choices instead of testing the operation themselves. An empty
 * bar means that no bar is drawn.
 */
#include "operation_steps.h"

namespace timesign {

const OperationSteps& steps_of(Operation operation) {
  // Built on the first call and kept until the program ends, so callers may hold the returned
  // reference. Designated initializers must follow the struct's field order.
  static const OperationSteps multiplication{
      .demonstration_word = "Multiply: ",
      .demonstration_bar = std::nullopt,
      .guided_word_place = {19, 5},
      .guided_word = "Multiply: ",
      .guided_bar = std::nullopt,
      .clear_before_judging = false,
      .correction_column = 5,
      .completes_fact = true,
      .sign_slip = SignSlip::minus_left_out,
      .answer_order = AnswerOrder::answer_then_praise,
      .offer_column = 6,
  };
  static const OperationSteps division{
      .demonstration_word = "Divide: ",
      .demonstration_bar = drillkit::PixelPoint{80, 150},
      .guided_word_place = {20, 2},
      .guided_word = "Divide:",
      .guided_bar = drillkit::PixelPoint{216, 70},
      .clear_before_judging = true,
      .correction_column = 2,
      .completes_fact = false,
      .sign_slip = SignSlip::sign_wrong,
      .answer_order = AnswerOrder::praise_then_answer,
      .offer_column = 2,
  };
  return operation == Operation::multiply ? multiplication : division;
}

}  // namespace timesign
