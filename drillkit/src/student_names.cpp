/*
 * Brings names to the form in which records are compared, and searches a class file for the
 * spelling under which a typed name is already stored, preferring an exact match to one that is
 * equal only after folding.
 */
#include "drillkit/student_names.h"

#include "drillkit/letters.h"
#include "drillkit/student_file.h"

namespace drillkit {
namespace {

// A name as the record routines compare it: cut to its field, trailing blanks removed.
std::string compared(std::string_view name, int width) {
  std::string cut(name.substr(0, static_cast<std::size_t>(width)));
  // For "Ann  " the last non-blank is at 2, so erasing starts at 3; for an empty or all-blank name
  // npos + 1 wraps to 0 and everything goes.
  cut.erase(cut.find_last_not_of(' ') + 1);
  return cut;
}

}  // namespace

RecordNames compared_names(std::string_view last_name, std::string_view first_name) {
  return {compared(last_name, last_name_width), compared(first_name, first_name_width)};
}

// The record must hold at least last_name_width characters, or the second substr throws.
RecordNames record_names(std::string_view record) {
  return compared_names(record.substr(0, last_name_width),
                        record.substr(last_name_width, first_name_width));
}

std::optional<RecordNames> stored_spelling(const std::filesystem::path& file,
                                           std::string_view last_name,
                                           std::string_view first_name) {
  const RecordNames typed = compared_names(last_name, first_name);
  const std::string folded_last = cp437_folded(typed.last_name);
  const std::string folded_first = cp437_folded(typed.first_name);
  std::optional<RecordNames> exact;
  std::optional<RecordNames> found;
  std::string error;
  const bool read = list_students(
      file, [](const StudentFileShape&) {},
      [&](const StudentEntry& entry) {
        const RecordNames stored{entry.last_name, entry.first_name};
        if (stored == typed) exact = stored;
        // The first folded match is kept, while the search goes on for an exact one.
        if (!found && cp437_folded(stored.last_name) == folded_last &&
            cp437_folded(stored.first_name) == folded_first)
          found = stored;
      },
      error);
  // A failed read discards even a match already found.
  if (!read) return std::nullopt;
  if (exact) return exact;
  return found;
}

}  // namespace drillkit
