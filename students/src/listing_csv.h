#pragma once
// The student file as CSV for a spreadsheet: a header row, then one row per record, written as
// the records are read.

#include <ostream>

#include "drillkit/student_file.h"

namespace students {

void write_csv_header(std::ostream& out);
void write_csv_row(std::ostream& out, const drillkit::StudentEntry& entry);

}  // namespace students
