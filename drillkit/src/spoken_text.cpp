/*
 * Turns a text of the screen into words for a speech voice. tokens_of cuts it into numbers, words,
 * minus signs, marks and punctuation, already replacing numbers and marks by their words.
 * spoken_text then joins the tokens with single spaces, hanging punctuation on the word before it,
 * and decides what needs both neighbours: whether an X means "times". So "6 X 7 = 42" becomes "six
 * times seven equals forty-two".
 */
#include "drillkit/spoken_text.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

namespace drillkit {

namespace {

constexpr std::array<std::string_view, 20> small_numbers = {
    "zero",     "one",     "two",     "three",     "four",     "five",    "six",
    "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",  "thirteen",
    "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
constexpr std::array<std::string_view, 10> tens_words = {
    "", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};

// 0 < n < 1000.
std::string below_thousand(long n) {
  // Hundreds come first and the rest follows: 342 gives "three hundred", then "forty-two". Zero
  // must not come in, as it would be read as "zero".
  std::string words;
  if (n >= 100) {
    words = std::string(small_numbers[static_cast<std::size_t>(n / 100)]) + " hundred";
    n %= 100;
    // An even hundred ends here, or 300 would become "three hundred zero".
    if (n == 0) return words;
    words += ' ';
  }
  if (n < 20) return words + std::string(small_numbers[static_cast<std::size_t>(n)]);
  words += tens_words[static_cast<std::size_t>(n / 10)];
  if (n % 10 != 0) words += "-" + std::string(small_numbers[static_cast<std::size_t>(n % 10)]);
  return words;
}

// The marks read as words wherever they stand, longest first where one begins another.
struct Reading {
  std::string_view mark;
  std::string_view words;
};
// The order matters because the first match wins: "_?_" must stand before "_", which would
// otherwise take its first character.
constexpr std::array<Reading, 6> mark_readings = {{
    {"Y/N", "yes or no"},
    {"_?_", "blank"},
    {"+", "plus"},
    {"=", "equals"},
    {"%", "percent"},
    {"_", "blank"},
}};

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// Letters, with the apostrophe of "That's" and every code beyond ASCII (code page 437 keeps
// its accented and Greek letters there).
bool is_word_character(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '\'' ||
         static_cast<unsigned char>(c) >= 128;
}

enum class Kind { number, word, minus, mark, punctuation };

struct Token {
  Kind kind;
  std::string text;  // the spoken words; the character itself for punctuation
};

// The number starting at `at` (digits, and a fraction after a point), read and moved past.
std::string number_at(std::string_view text, std::size_t& at) {
  std::size_t end = at;
  while (end < text.size() && is_digit(text[end])) ++end;
  // An overlong run of digits is held by strtol to the largest long rather than wrapping round.
  std::string words =
      number_words(std::strtol(std::string(text.substr(at, end - at)).c_str(), nullptr, 10));
  // The point counts only with a digit behind it, so in "It is 5." it stays a full stop. The
  // digits of a fraction are read singly: 3.25 is "three point two five".
  if (end + 1 < text.size() && text[end] == '.' && is_digit(text[end + 1])) {
    words += " point";
    for (++end; end < text.size() && is_digit(text[end]); ++end)
      words += " " + std::string(small_numbers[static_cast<std::size_t>(text[end] - '0')]);
  }
  at = end;
  return words;
}

std::vector<Token> tokens_of(std::string_view text) {
  std::vector<Token> tokens;
  std::size_t at = 0;
  while (at < text.size()) {
    const char c = text[at];
    // Both ends of the text count as blanks, so a sign may open it and looking around never leaves
    // it.
    const char before = at > 0 ? text[at - 1] : ' ';
    const char next = at + 1 < text.size() ? text[at + 1] : ' ';
    // A hyphen is a sign when a digit follows and a space, bracket or equals sign precedes: "(-3"
    // is "negative three". In "7 - 3" a space follows, so it becomes "minus" further down.
    const bool sign =
        c == '-' && is_digit(next) && (before == ' ' || before == '(' || before == '=');
    if (is_digit(c) || sign) {
      if (sign) ++at;
      tokens.push_back({Kind::number, (sign ? "negative " : "") + number_at(text, at)});
      // Two numbers joined by "-" are a range ("1-4").
      if (at + 1 < text.size() && text[at] == '-' && is_digit(text[at + 1])) {
        tokens.push_back({Kind::word, "to"});
        ++at;
      }
      continue;
    }
    // Tried before words, since the letters of "Y/N" would otherwise be read one by one with a
    // slash between them.
    const auto reading =
        std::find_if(mark_readings.begin(), mark_readings.end(),
                     [&](const Reading& r) { return text.substr(at).starts_with(r.mark); });
    if (reading != mark_readings.end()) {
      tokens.push_back({Kind::mark, std::string(reading->words)});
      // A run of underscores is one gap to fill in, so "____" is read as a single "blank".
      at += reading->mark.size();
      while (reading->mark == "_" && at < text.size() && text[at] == '_') ++at;
      continue;
    }
    if (is_word_character(c)) {
      std::size_t end = at;
      // A hyphen between letters stays inside the word ("Pre-algebra").
      while (end < text.size() &&
             (is_word_character(text[end]) ||
              (text[end] == '-' && end + 1 < text.size() && is_word_character(text[end + 1]))))
        ++end;
      tokens.push_back({Kind::word, std::string(text.substr(at, end - at))});
      at = end;
      continue;
    }
    // What remains is a hyphen, a space, a bracket or punctuation. Spaces and brackets leave no
    // token, but they have already parted the words around them.
    if (c == '-') {
      tokens.push_back({Kind::minus, "minus"});
    } else if (c != ' ' && c != '(' && c != ')') {
      tokens.push_back({Kind::punctuation, std::string(1, c)});
    }
    ++at;
  }
  return tokens;
}

}  // namespace

std::string number_words(long number) {
  if (number < 0) return "negative " + number_words(-number);
  if (number == 0) return "zero";
  std::string words;
  constexpr std::array<std::pair<long, std::string_view>, 2> groups = {
      {{1'000'000, "million"}, {1000, "thousand"}}};
  // Largest group first: 1,234,567 gives "one million", then "two hundred thirty-four thousand",
  // then "five hundred sixty-seven".
  for (const auto& [size, name] : groups) {
    if (number >= size) {
      // The call to itself ends because the quotient is smaller than the number. It may exceed a
      // thousand: 2,000,000,000 is "two thousand million".
      words += number_words(number / size) + " " + std::string(name);
      number %= size;
      // below_thousand must not be given 0, so round numbers such as 5000 end here.
      if (number == 0) return words;
      words += ' ';
    }
  }
  return words + below_thousand(number);
}

std::string spoken_text(std::string_view text) {
  const std::vector<Token> tokens = tokens_of(text);
  std::string spoken;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const Token& token = tokens[i];
    // Added without a space, so a comma or question mark closes up to the word before it even if
    // the screen had a gap.
    if (token.kind == Kind::punctuation) {
      spoken += token.text;
      continue;
    }
    // A lone X between two numbers is the times sign of the problems ("6 X 7").
    const bool times = token.kind == Kind::word && token.text == "X" && i > 0 &&
                       i + 1 < tokens.size() && tokens[i - 1].kind == Kind::number &&
                       tokens[i + 1].kind == Kind::number;
    if (!spoken.empty()) spoken += ' ';
    spoken += times ? "times" : token.text;
  }
  return spoken;
}

}  // namespace drillkit
