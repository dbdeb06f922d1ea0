#pragma once
// What a listing found wrong with the class file, said once after it on stderr, where a script
// sees it: damaged records are counted, and only the first few named, since a damaged file may
// hold a million of them.

#include <cstddef>
#include <string>
#include <vector>

#include "drillkit/student_file.h"

namespace students {

class ListingDamage {
 public:
  void add(const drillkit::StudentEntry& entry);
  // The lines for stderr, each with its line end, after the file's name as messages show it;
  // empty when nothing is wrong.
  std::string messages(const std::string& shown_file,
                       const drillkit::StudentFileShape& shape) const;

 private:
  std::vector<int> first_numbers_;
  std::size_t count_ = 0;
};

}  // namespace students
