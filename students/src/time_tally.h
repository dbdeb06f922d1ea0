#pragma once
// The times of many problems, for their median and the longest: each distinct value once with
// how often it came, so that a student's years of problems take the room of the distinct times
// (milliseconds, as the history writes them), not of the problems.

#include <cstdint>
#include <utility>
#include <vector>

namespace students {

class TimeTally {
 public:
  void add(double seconds);
  std::int64_t count() const { return count_; }
  // The median of the values added (the mean of the two middle ones for an even count), and
  // the largest; 0 for none.
  double median();
  double longest();

 private:
  // Sorts the values added lately into the counted ones.
  void merge_recent();
  double value_at(std::int64_t index) const;  // the index-th smallest value, once merged

  std::vector<std::pair<double, std::int64_t>> counted_;  // distinct values, ascending
  std::vector<double> recent_;                            // added since the last merge
  std::int64_t count_ = 0;
};

}  // namespace students
