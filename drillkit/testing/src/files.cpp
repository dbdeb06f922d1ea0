/*
 * Reads and writes whole files for tests, builds class file records, and splits and filters text
 * lines. The event filter relies on a line's layout: a clock reading, a blank, the kind, then any
 * details.
 */
#include "drillkit_testing/files.h"

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

namespace drillkit_testing {

std::string read_file(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_file(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

mode_t mode_of(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return 0;
  return info.st_mode & 07777;
}

std::string student_record(std::string last_name, std::string first_name,
                           const std::string& scores) {
  // resize cuts as well as fills, so a name that is too long loses its end and the scores still
  // start at byte 22.
  last_name.resize(15, ' ');
  first_name.resize(7, ' ');
  return last_name + first_name + scores;
}

std::vector<std::string> text_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // A final line end adds no empty line: "a\nb\n" gives two lines, while "a\n\n" gives "a" and an
  // empty one.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> event_lines_of(const std::vector<std::string>& lines,
                                        std::initializer_list<std::string_view> kinds) {
  std::vector<std::string> found;
  for (const std::string& line : lines) {
    // "12.5 key {esc}" leaves "key {esc}" here and "key" as the kind below.
    const std::string_view event = std::string_view(line).substr(line.find(' ') + 1);
    const std::string_view kind = event.substr(0, event.find(' '));
    if (std::find(kinds.begin(), kinds.end(), kind) != kinds.end()) found.push_back(line);
  }
  return found;
}

}  // namespace drillkit_testing
