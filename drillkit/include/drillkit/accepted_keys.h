#pragma once
// What one key wait takes: the keys offered on the screen to tap, and the `accepts` event of
// the events file ("1-4", "y n Y N", "0-9 + - {bksp} {enter}", "any").

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace drillkit {

// The keys in the order the wait names them, so that the events and the keys on the screen
// read as the prompt does ("y n Y N", not sorted by code). A key that does the same as one
// already named (the left arrow and Delete, which erase as Backspace does) is not named again.
class AcceptedKeys {
 public:
  // A wait that takes whatever is typed.
  static AcceptedKeys any();

  // One key, as the platform's key read gives it (see key_notation.h).
  AcceptedKeys& add(std::string_view key);
  // The one-character keys from `first` to `last` by code (one key when they are the same).
  AcceptedKeys& add_range(char first, char last);
  // Every one-character key (codes 1 to 255) that `takes` holds for, in the order of their
  // codes: three or more letters or digits in a row as a range ("0-9", "A-Z"), the rest one
  // by one, so that "-" and the blank never stand at the end of a range.
  AcceptedKeys& add_characters(const std::function<bool(unsigned char)>& takes);

  bool takes_any() const { return any_; }
  // Every key named, ranges spelt out, in order; empty for `any`.
  std::vector<std::string> keys() const;
  // The keys in the notation of the events: items separated by blanks, a range as its two
  // ends joined by "-", Backspace as "{bksp}".
  std::string notation() const;

  bool operator==(const AcceptedKeys&) const = default;

 private:
  struct Span {
    std::string first;
    std::string last;  // the same as first for one key
    bool operator==(const Span&) const = default;
  };
  bool any_ = false;
  std::vector<Span> spans_;
};

}  // namespace drillkit
