#pragma once
// The lines of a history, from a text in memory or from a file block by block, parsed and
// counted in one place, so that every reader takes and skips the same lines.

#include <string_view>

#include "drillkit/answer_history.h"
#include "line_splitter.h"

namespace drillkit {

class HistoryLineReader {
 public:
  HistoryLineReader(HistoryTally& tally, const HistoryEntryTaker& take)
      : tally_(tally), take_(take) {}

  void feed(std::string_view bytes) {
    splitter_.feed(bytes, [this](std::string_view line, bool too_long) { take(line, too_long); });
  }
  // The end of the history: a last line without its line end is read like the others (it
  // may be whole, or torn, and then damaged).
  void finish() {
    splitter_.finish([this](std::string_view line, bool too_long) { take(line, too_long); });
  }

 private:
  void take(std::string_view line, bool too_long) {
    if (too_long) {
      ++tally_.damaged_lines;
      return;
    }
    if (line.find_first_not_of(" \t\r") == std::string_view::npos) return;  // blank
    if (auto entry = parse_history_line(line)) {
      ++tally_.entries;
      take_(std::move(*entry));
    } else {
      ++tally_.damaged_lines;
    }
  }

  HistoryTally& tally_;
  const HistoryEntryTaker& take_;
  LineSplitter splitter_{history_line_limit};
};

}  // namespace drillkit
