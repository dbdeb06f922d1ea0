/*
 * Collects the keys a program accepts as spans, in the order they were added, and gives them back
 * as a list or as text. A single key is a span with two equal ends, while a range has two
 * different one-byte ends. Neither sorting nor removal of duplicates takes place. The any flag
 * stands apart from the spans: the text form checks it first, and the list form does not look at
 * it.
 */
#include "drillkit/accepted_keys.h"

#include "drillkit/key_notation.h"

namespace drillkit {

namespace {

// The events write Backspace as the command line's examples do; {bksp} reads back as {bs}.
std::string item_notation(std::string_view key) {
  if (key == std::string_view(&key_backspace, 1)) return "{bksp}";
  return key_to_notation(key);
}

// Characters that may stand in a range: the ASCII letters and digits, and every code beyond
// ASCII (where code page 437 keeps its accented and Greek letters).
bool joins_a_range(unsigned char code) {
  // Punctuation lies between these groups, so a run cannot cross from one to the next: ':' to '@'
  // (58-64) part '9' from 'A'.
  return (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') ||
         (code >= 'a' && code <= 'z') || code >= 128;
}

}  // namespace

AcceptedKeys AcceptedKeys::any() {
  AcceptedKeys keys;
  keys.any_ = true;
  return keys;
}

AcceptedKeys& AcceptedKeys::add(std::string_view key) {
  spans_.push_back({std::string(key), std::string(key)});
  return *this;
}

AcceptedKeys& AcceptedKeys::add_range(char first, char last) {
  spans_.push_back({std::string(1, first), std::string(1, last)});
  return *this;
}

AcceptedKeys& AcceptedKeys::add_characters(const std::function<bool(unsigned char)>& takes) {
  constexpr int shortest_range = 3;
  // Starts at 1 because a zero byte leads the two-byte extended keys. An int can step past 255,
  // which ends the loop.
  int code = 1;
  while (code <= 255) {
    const auto first = static_cast<unsigned char>(code);
    if (!takes(first)) {
      ++code;
      continue;
    }
    int last = code;
    if (joins_a_range(first)) {
      while (last < 255 && takes(static_cast<unsigned char>(last + 1)) &&
             joins_a_range(static_cast<unsigned char>(last + 1)))
        ++last;
    }
    // With '-' to ':' (45-58) taken, '-', '.', '/' and ':' become single keys and the ten digits
    // one range. A run of two, such as "12", is added as two keys.
    if (last - code + 1 >= shortest_range) {
      add_range(static_cast<char>(code), static_cast<char>(last));
    } else {
      for (int single = code; single <= last; ++single)
        add(std::string(1, static_cast<char>(single)));
    }
    code = last + 1;
  }
  return *this;
}

std::vector<std::string> AcceptedKeys::keys() const {
  std::vector<std::string> keys;
  for (const Span& span : spans_) {
    // Equal ends mean one whole key, which may be longer than one byte, so it is copied as it is.
    if (span.first == span.last) {
      keys.push_back(span.first);
      continue;
    }
    const auto last = static_cast<unsigned char>(span.last[0]);
    for (auto code = static_cast<unsigned char>(span.first[0]); code <= last; ++code) {
      keys.emplace_back(1, static_cast<char>(code));
      // Adding 1 to an unsigned char of 255 gives 0, so a range ending at 255 would never finish
      // without this.
      if (code == 255) break;
    }
  }
  return keys;
}

std::string AcceptedKeys::notation() const {
  if (any_) return "any";
  std::string text;
  for (const Span& span : spans_) {
    if (!text.empty()) text += ' ';
    text += item_notation(span.first);
    if (span.last != span.first) text += "-" + item_notation(span.last);
  }
  return text;
}

}  // namespace drillkit
