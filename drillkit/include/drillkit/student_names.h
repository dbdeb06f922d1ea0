#pragma once
// A typed name against the names the class file keeps: a returning student is found whatever
// the letters' case, so that "ann lee" records as the "Ann Lee" who is there already rather
// than as a new student. The record routines themselves match names exactly; the launcher
// puts the stored spelling into the hand-over first.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace drillkit {

struct RecordNames {
  std::string last_name;  // code page 437, as the record keeps them
  std::string first_name;
  bool operator==(const RecordNames&) const = default;
};

// The names as the record routines compare them (code page 437): each cut to its field, its
// trailing blanks removed.
RecordNames compared_names(std::string_view last_name, std::string_view first_name);
// The names of a stored record (its 54 bytes), compared so.
RecordNames record_names(std::string_view record);

// The names of the record that has these names (code page 437, each cut to its field as the
// record routines compare them) without regard to case: the exact record where there is one,
// else the first whose names differ from them in case only. Nothing when no record has them or
// the file cannot be read.
std::optional<RecordNames> stored_spelling(const std::filesystem::path& file,
                                           std::string_view last_name, std::string_view first_name);

}  // namespace drillkit
