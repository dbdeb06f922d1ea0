#pragma once
// Whole files for the tests: read, written, and split into lines.

#include <filesystem>
#include <string>
#include <vector>

namespace drillkit_testing {

// The file's bytes; empty when it cannot be read.
std::string read_file(const std::filesystem::path& file);
// Replaces the file's bytes.
void write_file(const std::filesystem::path& file, const std::string& bytes);
// The lines of a text, without their line ends.
std::vector<std::string> text_lines(const std::string& text);

}  // namespace drillkit_testing
