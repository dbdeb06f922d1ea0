#pragma once
// The student file as a table for a terminal: one block of four tutor lines per student.

#include <ostream>
#include <string>

#include "drillkit/student_file.h"

namespace students {

// `colour`: status words in colour (for a terminal that shows it).
void write_table(std::ostream& out, const std::string& file_name,
                 const drillkit::StudentListing& listing, bool colour);

}  // namespace students
