/*
 * Compares two replay outcomes part by part and words the first departure found in each. Texts are
 * compared by line, turning to byte offsets when only their line ends differ, while the class file
 * is compared by byte from the start. An empty string means "no difference" throughout, so
 * outcome_differences can collect the results unconditionally and drop the empty ones at the end.
 */
#include "first_difference.h"

#include <algorithm>
#include <cstdio>

#include "drillkit_testing/files.h"

namespace replay {
namespace {

std::string quoted_line(const std::vector<std::string>& lines, std::size_t index) {
  // An index equal to the size is expected here: it arises when one text is the beginning of the
  // other.
  return index < lines.size() ? "\"" + lines[index] + "\"" : "no line (the text ends)";
}

std::string quoted_byte(const std::string& bytes, std::size_t offset) {
  if (offset >= bytes.size()) return "no byte (the file ends)";
  const auto byte = static_cast<unsigned char>(bytes[offset]);
  char text[32];
  // Only printable ASCII is shown as a character; a control byte such as 0x0a would break the
  // one-line message, so it appears in hexadecimal alone.
  if (byte >= 0x20 && byte < 0x7f) {
    std::snprintf(text, sizeof text, "0x%02x '%c'", byte, byte);
  } else {
    std::snprintf(text, sizeof text, "0x%02x", byte);
  }
  return text;
}

std::string status_text(int status) {
  return status < 0 ? "none (the program did not start, or did not end by exiting)"
                    : std::to_string(status);
}

}  // namespace

std::string first_line_difference(std::string_view label, const std::string& expected,
                                  const std::string& actual) {
  if (expected == actual) return {};
  const std::vector<std::string> wanted = drillkit_testing::text_lines(expected);
  const std::vector<std::string> seen = drillkit_testing::text_lines(actual);
  // Counts the leading lines that agree, stopping at the end of the shorter text. It is
  // zero-based, so the message adds one.
  std::size_t line = 0;
  while (line < wanted.size() && line < seen.size() && wanted[line] == seen[line]) ++line;
  if (line == wanted.size() && line == seen.size()) {
    // The lines agree; only the line ends differ, which the byte offset shows.
    return first_byte_difference(label, expected, actual);
  }
  return std::string(label) + " line " + std::to_string(line + 1) + ": expected " +
         quoted_line(wanted, line) + ", got " + quoted_line(seen, line);
}

std::string first_byte_difference(std::string_view label, const std::string& expected,
                                  const std::string& actual) {
  if (expected == actual) return {};
  // Passing both end iterators stops the search at the shorter string: "LEE" against "LEE\r" gives
  // offset 3, which is the end of the first.
  const auto mismatch =
      std::mismatch(expected.begin(), expected.end(), actual.begin(), actual.end());
  const auto offset = static_cast<std::size_t>(mismatch.first - expected.begin());
  return std::string(label) + " byte offset " + std::to_string(offset) + ": expected " +
         quoted_byte(expected, offset) + ", got " + quoted_byte(actual, offset);
}

std::string outcome_differences(const ReplayOutcome& expected, const ReplayOutcome& actual) {
  std::vector<std::string> found;
  if (expected.exit_status != actual.exit_status) {
    found.push_back("exit status: expected " + status_text(expected.exit_status) + ", got " +
                    status_text(actual.exit_status));
  }
  found.push_back(first_line_difference("events.log", expected.events, actual.events));
  found.push_back(first_line_difference("screen.txt", expected.screen_text, actual.screen_text));
  // The hash can tell that the pixels changed but not where, so both values are simply quoted.
  if (expected.screen_raw_hash != actual.screen_raw_hash) {
    found.push_back("screen raw FNV-1a 64: expected " + expected.screen_raw_hash + ", got " +
                    actual.screen_raw_hash);
  }
  // Presence is settled first; past this test either both outcomes have a class file or neither
  // does, so checking one is enough before dereferencing both.
  if (expected.class_file.has_value() != actual.class_file.has_value()) {
    found.push_back(expected.class_file ? "STUDENTS.DAT: expected one, the run left none"
                                        : "STUDENTS.DAT: expected none, the run left one");
  } else if (expected.class_file) {
    found.push_back(
        first_byte_difference("STUDENTS.DAT", *expected.class_file, *actual.class_file));
  }
  std::string text;
  for (const std::string& difference : found) {
    if (!difference.empty()) text += difference + "\n";
  }
  return text;
}

}  // namespace replay
