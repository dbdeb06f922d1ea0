#include "drillkit/builtin_list.h"

#include <stdexcept>

namespace drillkit {

BuiltInList::BuiltInList(std::vector<std::string> texts, std::span<const std::int16_t> numbers) {
  items_.reserve(texts.size() + numbers.size());
  for (auto& text : texts) items_.emplace_back(std::move(text));
  for (std::int16_t number : numbers) items_.emplace_back(number);
}

// Reading past the end or the wrong kind of item is a fault of the tutor's own built-in
// data, never of the student's input: it stops with a clear reason.
std::string BuiltInList::read_text() {
  if (next_ >= items_.size() || !std::holds_alternative<std::string>(items_[next_]))
    throw std::logic_error("built-in list: a text was expected at item " + std::to_string(next_));
  return std::get<std::string>(items_[next_++]);
}

std::int16_t BuiltInList::read_number() {
  if (next_ >= items_.size() || !std::holds_alternative<std::int16_t>(items_[next_]))
    throw std::logic_error("built-in list: a number was expected at item " + std::to_string(next_));
  return std::get<std::int16_t>(items_[next_++]);
}

}  // namespace drillkit
