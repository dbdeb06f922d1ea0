/*
 * Rewrites a history without the lines a caller picks and keeps the sent mark in step. A
 * LineFilter sorts the lines while rewrite_under_lock feeds it blocks; in the last step the new
 * mark is written, and a failure there makes that step return false.
 */
#include "history_rewrite.h"

#include <optional>

#include "locked_rewrite.h"

namespace drillkit {

std::string rewrite_history(const std::filesystem::path& history,
                            const std::function<bool(const HistoryEntry&)>& leave_out,
                            HistoryRewriteCounts& counts) {
  const std::filesystem::path mark_file =
      (history.has_parent_path() ? history.parent_path() : ".") / sent_mark_file_name;
  std::error_code ignored;
  // symlink_status does not follow a link, so a link whose target is gone still counts as a mark
  // file. Without one the filter gets no mark.
  const std::optional<std::uint64_t> mark =
      std::filesystem::exists(std::filesystem::symlink_status(mark_file, ignored))
          ? std::optional<std::uint64_t>(read_sent_mark(mark_file))
          : std::nullopt;
  std::string mark_fault;
  LineFilter lines(
      [&](std::string_view line) {
        if (line.find_first_not_of(" \t\r") == std::string_view::npos) return true;
        const auto entry = parse_history_line(line);
        if (!entry) {
          ++counts.damaged;
          return true;
        }
        if (!leave_out(*entry)) return true;
        ++counts.left_out;
        return false;
      },
      history_line_limit, mark);
  Rewritten done = Rewritten::unchanged;
  std::string error = rewrite_under_lock(
      history,
      {[&](std::string_view block, FileReplacement& out) { lines.feed(block, out); },
       [&](FileReplacement& out) {
         if (!lines.finish(out)) return false;
         if (lines.new_offset()) mark_fault = write_sent_mark(mark_file, *lines.new_offset());
         return mark_fault.empty();
       }},
      done);
  // A failed mark shows up as the false returned above, not as an error text, so the message is
  // made here and the count of dropped lines goes back to 0.
  if (error.empty() && !mark_fault.empty()) {
    counts.left_out = 0;
    error = mark_file.string() + ": " + mark_fault + "; " + history.string() + " is not changed";
  }
  return error;
}

}  // namespace drillkit
