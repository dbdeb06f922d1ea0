#include "score_cells.h"

namespace students {

ScoreCell score_cell(const drillkit::StudentEntry& entry, drillkit::Tutor tutor, int level) {
  // The numbers run tries, right for program 1 level 1, program 1 level 2, program 2 ...
  const auto at = static_cast<std::size_t>(
      2 * (levels_per_tutor * (drillkit::program_number(tutor) - 1) + level - 1));
  ScoreCell cell{entry.numbers[at], entry.numbers[at + 1], 0};
  cell.status = drillkit::score_status(cell.tries, cell.right);
  return cell;
}

}  // namespace students
