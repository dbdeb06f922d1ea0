/*
 * Gathers damaged records while a listing runs and words them afterwards, together with any torn
 * tail.
 */
#include "listing_damage.h"

namespace students {
namespace {

constexpr std::size_t numbers_named = 5;

}  // namespace

void ListingDamage::add(const drillkit::StudentEntry& entry) {
  if (!entry.damaged) return;
  // The count goes on past the numbers kept, and their difference becomes the "more" of the
  // message.
  if (first_numbers_.size() < numbers_named) first_numbers_.push_back(entry.record_number);
  ++count_;
}

std::string ListingDamage::messages(const std::string& file,
                                    const drillkit::StudentFileShape& shape) const {
  std::string text;
  if (count_ == 1)
    text += file + ": record " + std::to_string(first_numbers_.front()) +
            " is damaged: its scores are not all digits\n";
  if (count_ > 1) {
    const std::size_t named = first_numbers_.size();
    std::string numbers;
    for (std::size_t i = 0; i < named; ++i) {
      // The last number named takes " and " only when no count of more follows: three give "1, 4
      // and 9", seven give five numbers and then "and 2 more".
      if (i > 0) numbers += i + 1 == named && count_ == named ? " and " : ", ";
      numbers += std::to_string(first_numbers_[i]);
    }
    if (count_ > named) numbers += " and " + std::to_string(count_ - named) + " more";
    text += file + ": " + std::to_string(count_) +
            " records are damaged (their scores are not all digits): " + numbers + "\n";
  }
  if (shape.torn_tail_bytes > 0)
    text += file + ": " + std::to_string(shape.torn_tail_bytes) + " bytes after record " +
            std::to_string(shape.records) + " are not a whole record\n";
  return text;
}

}  // namespace students
