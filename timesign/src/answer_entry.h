#pragma once
// The signed answer the student types, read as a number.

#include "drillkit/lesson.h"

namespace timesign {

enum class Underline { off, on };

// Types from the text cursor; with the underline on it is drawn at saved_x / saved_y, which
// the caller has set with save_cursor.
float enter_answer(drillkit::Lesson& lesson, Underline underline);

}  // namespace timesign
