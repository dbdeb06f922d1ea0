#pragma once
// The figures of one tutor and level of a listed student, as the table and the CSV show them.

#include <cstdint>
#include <string_view>

#include "drillkit/student_file.h"
#include "drillkit/tutor.h"

namespace students {

struct ScoreCell {
  int tries = 0;
  int right = 0;
  std::int16_t status = drillkit::status_not_tried;
};

inline constexpr int levels_per_tutor = 2;

ScoreCell score_cell(const drillkit::StudentEntry& entry, drillkit::Tutor tutor, int level);

}  // namespace students
