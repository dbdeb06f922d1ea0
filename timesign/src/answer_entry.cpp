/*
 * Reads the student's signed whole number and returns it as a float. Both entry functions share
 * one helper, so the same characters and length are accepted with or without the underline.
 */
#include "answer_entry.h"

#include "drillkit/number_text.h"

namespace timesign {

namespace {

float enter_into(drillkit::Lesson& lesson, drillkit::Underline underline,
                 drillkit::TextPlace cell) {
  // Three characters fit a sign and two digits, as in -72, the longest product a drawn problem
  // has.
  return drillkit::value_of_text(lesson.enter_signed_number({.allowed_characters = "-+0123456789",
                                                             .max_length = 3,
                                                             .underline = underline,
                                                             .place = cell}));
}

}  // namespace

float enter_answer(drillkit::Lesson& lesson) {
  return enter_into(lesson, drillkit::Underline::off, {});
}

float enter_underlined_answer(drillkit::Lesson& lesson, drillkit::TextPlace cell) {
  return enter_into(lesson, drillkit::Underline::on, cell);
}

}  // namespace timesign
