#include "answer_entry.h"

#include "drillkit/number_text.h"

namespace timesign {

float enter_answer(drillkit::Lesson& lesson, Underline underline) {
  lesson.state.allowed_characters = "-+0123456789";
  lesson.state.max_length = 3;
  lesson.state.underline_on = underline == Underline::on;
  if (underline == Underline::on) lesson.show_underline_cursor();
  return drillkit::value_of_text(lesson.enter_signed_number());
}

}  // namespace timesign
