/*
 * Works on texts in memory and touches no file. One pass over the history here gathers its ids, a
 * second goes through the imported lines and collects those whose id is new. Both passes share one
 * id set, so the pass over `here` must come first.
 */
#include "history_merge.h"

#include <set>

#include "drillkit/answer_history.h"

namespace drillkit {
namespace {

// Calls `take` for every line of the text with its line end, and for a last line without one
// with `ended` false; blank lines are left out.
template <typename Take>
void each_line(std::string_view text, Take take) {
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    const bool ended = end != std::string_view::npos;
    const std::string_view line = text.substr(start, (ended ? end : text.size()) - start);
    start = ended ? end + 1 : text.size();
    if (line.find_first_not_of(" \t\r") != std::string_view::npos) take(line, ended);
  }
}

}  // namespace

HistoryMerge merge_history(std::string_view here, std::string_view imported) {
  HistoryMerge result;
  std::set<std::string> ids;
  each_line(here, [&](std::string_view line, bool) {
    if (auto entry = parse_history_line(line)) ids.insert(std::move(entry->id));
  });

  std::string appended;
  bool any_content = false;
  bool any_history_line = false;
  each_line(imported, [&](std::string_view line, bool ended) {
    any_content = true;
    // Tested before parsing: a line without its line end may be cut short, so it is skipped even
    // if it would parse.
    if (!ended) {
      result.torn_last_line = true;
      return;
    }
    auto entry = parse_history_line(line);
    if (!entry) {
      ++result.damaged_lines;
      return;
    }
    any_history_line = true;
    // The insert also records the id, so an id repeated inside the imported text is taken once.
    if (!ids.insert(std::move(entry->id)).second) {
      ++result.lines_already_here;
      return;
    }
    appended.append(line).push_back('\n');
    ++result.lines_taken;
  });
  if (!any_history_line) {
    // Clears the counts and the torn flag too, so that a refusal carries nothing but its error.
    result = HistoryMerge{};
    result.error = any_content ? "it is not an answer history: none of its lines is a history "
                                 "line. Nothing was changed."
                               : "This file is empty; nothing was imported.";
    return result;
  }

  result.merged = here;
  // Without this the first new line would run on from a torn last line here and be lost with it.
  if (!appended.empty() && !result.merged.empty() && result.merged.back() != '\n')
    result.merged.push_back('\n');
  result.merged += appended;
  return result;
}

}  // namespace drillkit
