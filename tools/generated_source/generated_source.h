#pragma once
// Writing a source file that a build-time generator makes (the glyph table, the nearest
// letters), and the generators' main around their work.

#include <filesystem>
#include <functional>
#include <ostream>
#include <string_view>

namespace generated_source {

// Writes the file through `write`, aside first and renamed into place, so that a run that
// fails leaves no half file for the build; throws std::runtime_error when it cannot be written.
void write_file(const std::filesystem::path& target,
                const std::function<void(std::ostream&)>& write);

// Runs the generator `name` when it is given `arguments` arguments (the usage line on stderr
// and 2 otherwise): 0 once `generate` returns, 1 with the fault on stderr when it throws.
int run_generator(std::string_view name, std::string_view usage, int argc, char** argv,
                  int arguments, const std::function<void(char**)>& generate);

}  // namespace generated_source
