#pragma once
// One line per event ("<seconds> <event> [<argument>]"), appended to the --events file.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace drillkit {

class EventLog {
 public:
  EventLog() = default;  // logs nothing
  explicit EventLog(const std::filesystem::path& file);
  // Keeps the lines in memory instead (for the tests): see lines().
  static EventLog in_memory();
  void write(double clock_s, std::string_view event, std::string_view argument = {});
  // The lines written so far, without line ends, when kept in memory.
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::string file_name_;
  bool write_failed_ = false;  // said once on stderr, not at every event
  bool keep_lines_ = false;
  std::vector<std::string> lines_;
  struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::unique_ptr<std::FILE, Closer> file_;
};

}  // namespace drillkit
