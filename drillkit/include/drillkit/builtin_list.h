#pragma once
// A tutor's built-in list of fixed texts and numbers, read in order from a chosen start.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace drillkit {

class BuiltInList {
 public:
  using Item = std::variant<std::string, std::int16_t>;
  BuiltInList() = default;
  // The texts first, then the numbers: the layout every tutor's list has.
  BuiltInList(std::vector<std::string> texts, std::span<const std::int16_t> numbers);

  void restore() { next_ = 0; }  // read again from the list's start
  std::string read_text();       // the next item, which must be a text
  std::int16_t read_number();    // the next item, which must be a number
  std::size_t size() const { return items_.size(); }

 private:
  std::vector<Item> items_;
  std::size_t next_ = 0;
};

}  // namespace drillkit
