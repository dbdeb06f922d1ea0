#pragma once
// The signed answer the student types, read as a number.

#include "drillkit/lesson.h"

namespace timesign {

// Types from the text cursor, without the underline mark.
float enter_answer(drillkit::Lesson& lesson);
// Types from the text cursor, which stands at `cell`, with the underline mark below it.
float enter_underlined_answer(drillkit::Lesson& lesson, drillkit::TextPlace cell);

}  // namespace timesign
