#pragma once
// The student file as a table for a terminal: one block of four tutor lines per student,
// written as the records are read.

#include <ostream>
#include <string>

#include "drillkit/student_file.h"

namespace students {

class TableWriter {
 public:
  // Writes the heading. `colour`: status words in colour (for a terminal that shows it).
  TableWriter(std::ostream& out, const std::string& file_name,
              const drillkit::StudentFileShape& shape, bool colour);
  void add(const drillkit::StudentEntry& entry);
  // The note on a torn tail, after the last record.
  void finish();

 private:
  std::ostream& out_;
  drillkit::StudentFileShape shape_;
  bool colour_;
  std::size_t number_width_ = 1;
  bool first_ = true;
};

}  // namespace students
