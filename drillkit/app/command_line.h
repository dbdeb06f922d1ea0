#pragma once
// The options every program takes.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "drillkit/window_settings.h"

namespace drillkit {

struct CommandLine {
  std::string handover_file;
  std::optional<std::string> first_name;
  std::optional<std::string> last_name;
  bool headless = false;
  std::vector<std::string> keys;
  double clock_s = 36000;
  // Headless: the date of the answer history's time stamps (with the offset +00:00), so that
  // a replayed run writes the same history.
  std::string date = "2000-01-01";
  std::string screen_raw;
  std::string screen_png;
  std::string screen_text;
  std::string events;
  std::string dump_handover;
  std::optional<std::string> class_folder;
  std::optional<std::string> history_server;
  std::optional<std::string> class_code;
  std::optional<Renderer> renderer;  // --renderer; without it the settings files choose
  WindowSettings window;
};

// Parses argv; returns the exit status when the program must end at once (--help,
// --version: 0; a bad command line: 2, with the message on stderr).
std::optional<int> parse_command_line(int argc, char** argv, std::string_view program,
                                      std::string_view description, CommandLine& line);

// The options that hand the same run on to the next program: the record in
// `handover_file`, the keys not read yet in `keys_file` (empty for none; a file, because
// there may be more of them than one argument can hold), and the clock.
std::vector<std::string> command_line_for_next(const CommandLine& line,
                                               const std::filesystem::path& handover_file,
                                               const std::filesystem::path& keys_file,
                                               double clock_s);

}  // namespace drillkit
