/*
 * Writes one line per event, the clock in seconds to three decimals, then the event and its
 * argument, as in "12.500 start". Lines go to a file opened for appending, to memory, or nowhere
 * if the file could not be opened; the program runs on in each case.
 */
#include "drillkit/event_log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "drillkit/file_name_text.h"

namespace drillkit {

EventLog::EventLog(const std::filesystem::path& file)
    : file_name_(file_name_text(file)), file_(std::fopen(file.c_str(), "a")) {
  if (!file_) std::fprintf(stderr, "cannot open the events file %s\n", file_name_.c_str());
}

EventLog EventLog::in_memory() {
  EventLog log;
  log.keep_lines_ = true;
  return log;
}

void EventLog::write(double clock_s, std::string_view event, std::string_view argument) {
  if (!file_ && !keep_lines_) return;
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.3f", clock_s);
  std::string line = std::string(seconds) + " " + std::string(event);
  if (!argument.empty()) line += " " + std::string(argument);
  // The copy in memory is taken before the line end is added.
  if (keep_lines_) lines_.push_back(line);
  if (file_) {
    line += '\n';
    const bool written = std::fwrite(line.data(), 1, line.size(), file_.get()) == line.size();
    // Flushed at each event, so that a crash of the program loses no earlier line. Only the first
    // failure is reported, or a full disk would bring a message per event.
    if ((!written || std::fflush(file_.get()) != 0) && !write_failed_) {
      write_failed_ = true;
      std::fprintf(stderr, "cannot write %s: %s\n", file_name_.c_str(), std::strerror(errno));
    }
  }
}

}  // namespace drillkit
