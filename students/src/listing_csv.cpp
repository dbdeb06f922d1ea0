/*
 * Turns student records into CSV lines. The header and the rows walk the tutors and levels in the
 * same nested order, which is all that ties a score to its column name, so a change to one loop
 * needs the same change in the other. Both go out through one writer, so the formula guard applies
 * to them alike.
 */
#include "listing_csv.h"

#include <string>
#include <string_view>
#include <vector>

#include "drillkit/csv_text.h"
#include "listed_text.h"
#include "score_cells.h"

namespace students {
namespace {

void write_row(std::ostream& out, const std::vector<std::string>& fields) {
  // A name typed at the launcher is never run as a formula by the spreadsheet.
  out << drillkit::csv_line(fields, drillkit::FormulaGuard::apostrophe);
}

// A column's name is the tutor's name followed by _level1_tries, _level1_right, _level1_status,
// then the same for the next level.
std::vector<std::string> header() {
  std::vector<std::string> fields{"record", "last_name", "first_name"};
  for (drillkit::Tutor tutor : drillkit::all_tutors)
    for (int level = 1; level <= levels_per_tutor; ++level)
      for (std::string_view item : {"tries", "right", "status"})
        fields.push_back(std::string(drillkit::tutor_name(tutor)) + "_level" +
                         std::to_string(level) + "_" + std::string(item));
  fields.push_back("note");
  return fields;
}

std::vector<std::string> row(const drillkit::StudentEntry& entry) {
  std::vector<std::string> fields{std::to_string(entry.record_number), listed_text(entry.last_name),
                                  listed_text(entry.first_name)};
  for (drillkit::Tutor tutor : drillkit::all_tutors)
    for (int level = 1; level <= levels_per_tutor; ++level) {
      // A damaged record still fills its three columns per level, with empty fields, so that the
      // note stays under its own heading.
      if (entry.damaged) {
        fields.insert(fields.end(), 3, "");
        continue;
      }
      const ScoreCell cell = score_cell(entry, tutor, level);
      fields.push_back(std::to_string(cell.tries));
      fields.push_back(std::to_string(cell.right));
      fields.push_back(std::string(drillkit::status_word(cell.status)));
    }
  fields.push_back(entry.damaged ? "damaged: the scores \"" + listed_text(entry.scores) +
                                       "\" are not all digits"
                                 : "");
  return fields;
}

}  // namespace

void write_csv_header(std::ostream& out) {
  write_row(out, header());
}

void write_csv_row(std::ostream& out, const drillkit::StudentEntry& entry) {
  write_row(out, row(entry));
}

}  // namespace students
