#pragma once
// The student file as CSV for a spreadsheet: a header row, then one row per record.

#include <ostream>

#include "drillkit/student_file.h"

namespace students {

void write_csv(std::ostream& out, const drillkit::StudentListing& listing);

}  // namespace students
