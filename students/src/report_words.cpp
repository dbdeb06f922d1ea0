/*
 * Turns the tutor names, levels, diagnoses and problem texts of the answer history into a
 * teacher's wording. Titles come from drillkit's tutor registry, with the program's own name as
 * the fallback. A problem text first has its blanks reduced, then is tried against the patterns of
 * its tutor; the first match is rewritten through that pattern's template, and a text without a
 * match is only tidied. Apart from the pattern table, built on first use, nothing is kept between
 * calls.
 */
#include "report_words.h"

#include <array>
#include <regex>

#include "drillkit/tutor.h"

namespace students {
namespace {

using drillkit::Diagnosis;

constexpr std::string_view minus_sign = "\u2212";

// The pointer leads into the registry itself, so there is nothing to free; null means an
// unregistered tutor, which both title functions handle.
const drillkit::TutorIdentity* identity_of(std::string_view tutor) {
  for (const drillkit::TutorIdentity& identity : drillkit::tutor_registry)
    if (identity.name == tutor) return &identity;
  return nullptr;
}

// Every hyphen that stands for a minus (before a digit, or alone between blanks) as the minus
// sign.
std::string with_minus_signs(std::string_view text) {
  std::string written;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // "-5" changes because of the digit, "3 - 5" because of the blanks, and "step-by-step" keeps
    // its hyphens. The length tests come first so that no index leaves the text.
    const bool before_digit = i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9';
    const bool alone = i > 0 && text[i - 1] == ' ' && i + 1 < text.size() && text[i + 1] == ' ';
    if (text[i] == '-' && (before_digit || alone))
      written += minus_sign;
    else
      written += text[i];
  }
  return written;
}

// A number after an operation: in parentheses when it is negative.
std::string operand(const std::string& number) {
  const std::string written = with_minus_signs(number);
  // The sign is looked for in the number as it came, because the converted text no longer starts
  // with a hyphen: "-5" gives "(−5)", "5" stays "5".
  return number.starts_with('-') ? "(" + written + ")" : written;
}

struct Form {
  std::string_view tutor;
  std::regex pattern;  // of the history's problem text; its groups fill `written`
  // The teacher's form: {1}, {2}, {3} are the groups (a number after an operation in
  // parentheses when negative: {2p}), and {op} the second group as an operation sign.
  std::string_view written;
};

// The problem texts that each tutor writes, side by side.
const std::array<Form, 5>& forms() {
  // Compiling a regex is costly, so the table is static and built once.
  static const std::array<Form, 5> table = {{
      {"timesign", std::regex(R"(^(-?\d+) X (-?\d+) =$)"), "{1} \u00D7 {2p}"},
      {"timesign", std::regex(R"(^(-?\d+)\)(-?\d+) =$)"), "{2} \u00F7 {1p}"},
      {"numline", std::regex(R"(^(-?\d+) \+ (-?\d+) =$)"), "{1} + {2p}"},
      {"numline", std::regex(R"(^(-?\d+) - (-?\d+) =$)"), "{1} \u2212 {2p}"},
      {"worth", std::regex(R"(^Evaluate (.+) when (\w) = +(-?\d+) *\.$)"), "{1} when {2} = {3}"},
  }};
  return table;
}

std::string filled(std::string_view written, const std::smatch& groups) {
  std::string text;
  for (std::size_t i = 0; i < written.size(); ++i) {
    if (written[i] != '{') {
      text += written[i];
      continue;
    }
    // With the groups "-4" and "-32", the template "{2} ÷ {1p}" gives "−32 ÷ (−4)". Every '{' in a
    // template needs its '}', and the slot must begin with the digit of a group that the pattern
    // has.
    const std::size_t end = written.find('}', i);
    const std::string_view slot = written.substr(i + 1, end - i - 1);
    const auto group = static_cast<std::size_t>(slot[0] - '0');
    const std::string value = groups[group].str();
    text += slot.ends_with('p') ? operand(value) : with_minus_signs(value);
    i = end;
  }
  return text;
}

// The blanks the tutors' number texts leave ("5x + 3 when x = 7 .") as a teacher spaces them.
std::string single_blanks(std::string_view text) {
  std::string spaced;
  for (char c : text)
    if (c != ' ' || (!spaced.empty() && spaced.back() != ' ')) spaced += c;
  while (spaced.ends_with(' ')) spaced.pop_back();
  return spaced;
}

}  // namespace

std::string tutor_title(const std::string& tutor) {
  const drillkit::TutorIdentity* identity = identity_of(tutor);
  return identity != nullptr ? std::string(identity->topic) : tutor;
}

std::string level_title(const TutorLevel& level) {
  const drillkit::TutorIdentity* identity = identity_of(level.tutor);
  if (identity == nullptr) return level.tutor + " level " + std::to_string(level.level);
  // An empty second name marks a tutor with one level. The range test also protects the index
  // below: level 2 reads level_names[1], while level 0 or 3 gets the title alone.
  if (identity->level_names[1].empty() || level.level < 1 || level.level > 2)
    return std::string(identity->topic);
  return std::string(identity->topic) + ": " +
         std::string(identity->level_names[static_cast<std::size_t>(level.level - 1)]);
}

std::string mistake_words(Diagnosis diagnosis) {
  // Having no default lets the compiler warn when a new Diagnosis is not handled here.
  switch (diagnosis) {
    case Diagnosis::sign:
      return "sign only";
    case Diagnosis::size:
      return "size";
    case Diagnosis::sign_and_size:
      return "sign and size";
    case Diagnosis::substitution:
      return "substitution step";
    case Diagnosis::multiplication:
      return "multiplication step";
    case Diagnosis::addition:
      return "addition step";
    case Diagnosis::subtraction:
      return "subtraction question";
    case Diagnosis::division:
      return "division question";
    case Diagnosis::none:
      break;
  }
  return "not diagnosed";
}

std::string mistake_meaning(Diagnosis diagnosis) {
  switch (diagnosis) {
    case Diagnosis::sign:
      return "The size of the answer was right, only its sign was wrong.";
    case Diagnosis::size:
      return "The sign of the answer was right, its size was wrong.";
    case Diagnosis::sign_and_size:
      return "Both the sign and the size of the answer were wrong.";
    case Diagnosis::substitution:
      return "The first wrong step was putting the number in place of the letter.";
    case Diagnosis::multiplication:
      return "The number was put in rightly; the first wrong step was the multiplication.";
    case Diagnosis::addition:
      return "The multiplication was right; the first wrong step was adding the constant.";
    case Diagnosis::subtraction:
      return "The first wrong answer was to what to subtract from both sides.";
    case Diagnosis::division:
      return "The subtraction was right; the first wrong answer was to what to divide both "
             "sides by.";
    case Diagnosis::none:
      break;
  }
  return "The tutor could not tell what went wrong.";
}

std::string teacher_notation(std::string_view tutor, std::string_view problem) {
  const std::string text = single_blanks(problem);
  // The groups are iterators into `text`, so that string has to stay alive and unchanged until
  // filled() has copied them.
  std::smatch groups;
  for (const Form& form : forms())
    if (form.tutor == tutor && std::regex_match(text, groups, form.pattern))
      return filled(form.written, groups);
  std::string written = with_minus_signs(text);
  if (written.ends_with(" =")) written.erase(written.size() - 2);
  return written;
}

}  // namespace students
