#pragma once
// Whether the last key read was Esc: the student wants to stop the run.

#include "drillkit/key_notation.h"
#include "drillkit/lesson.h"

namespace timesign {

inline bool esc_pressed(const drillkit::Lesson& lesson) {
  return lesson.state.last_key.size() == 1 && lesson.state.last_key[0] == drillkit::key_esc;
}

}  // namespace timesign
