#pragma once
// Whole files for the tests: read, written, and split into lines.

#include <sys/types.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace drillkit_testing {

// The file's bytes; empty when it cannot be read.
std::string read_file(const std::filesystem::path& file);
// Replaces the file's bytes.
void write_file(const std::filesystem::path& file, const std::string& bytes);
// The permission bits of a file or folder (with set-id and sticky); 0 when it is not there.
mode_t mode_of(const std::filesystem::path& path);
// One record of the class file as it stores it: the names blank-filled to 15 and 7 (code
// page 437), then the 32 score digits.
std::string student_record(std::string last_name, std::string first_name,
                           const std::string& scores);
// The lines of a text, without their line ends.
std::vector<std::string> text_lines(const std::string& text);

// The event lines (clock readings kept) of the kinds named only, in order: what a check that
// looks for those kinds reads ({"key", "beep"} leaves out the `accepts` of every wait).
std::vector<std::string> event_lines_of(const std::vector<std::string>& lines,
                                        std::initializer_list<std::string_view> kinds);

}  // namespace drillkit_testing
