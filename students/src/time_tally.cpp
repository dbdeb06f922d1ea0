#include "time_tally.h"

#include <algorithm>
#include <iterator>

namespace students {
namespace {

// The recent values are merged once there are as many as there are counted ones (and at least
// this many), which keeps the work per value small and the recent ones no more than the rest.
constexpr std::size_t least_merge = 64;

}  // namespace

void TimeTally::add(double seconds) {
  recent_.push_back(seconds);
  ++count_;
  if (recent_.size() >= std::max(least_merge, counted_.size())) merge_recent();
}

void TimeTally::merge_recent() {
  if (recent_.empty()) return;
  std::sort(recent_.begin(), recent_.end());
  std::vector<std::pair<double, std::int64_t>> merged;
  merged.reserve(counted_.size() + recent_.size());
  auto counted = counted_.begin();
  auto put = [&merged](double value, std::int64_t times) {
    if (!merged.empty() && merged.back().first == value)
      merged.back().second += times;
    else
      merged.emplace_back(value, times);
  };
  for (const double value : recent_) {
    for (; counted != counted_.end() && counted->first < value; ++counted)
      put(counted->first, counted->second);
    put(value, 1);
  }
  for (; counted != counted_.end(); ++counted) put(counted->first, counted->second);
  counted_ = std::move(merged);
  recent_ = std::vector<double>();
}

double TimeTally::value_at(std::int64_t index) const {
  for (const auto& [value, times] : counted_) {
    if (index < times) return value;
    index -= times;
  }
  return 0;
}

double TimeTally::median() {
  merge_recent();
  if (count_ == 0) return 0;
  const std::int64_t middle = count_ / 2;
  if (count_ % 2 == 1) return value_at(middle);
  return (value_at(middle - 1) + value_at(middle)) / 2;
}

double TimeTally::longest() {
  merge_recent();
  return counted_.empty() ? 0 : counted_.back().first;
}

}  // namespace students
