#pragma once
// The history rewritten without some of its lines, under its write lock (locked_rewrite.h),
// with the mark of how far it has been sent to the school-wide store moved to match.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "drillkit/answer_history.h"

namespace drillkit {

struct HistoryRewriteCounts {
  std::int64_t left_out = 0;
  std::int64_t damaged = 0;  // lines that cannot be read: they stay as they are
};

// Leaves out every line whose entry `leave_out` picks; blank and damaged lines stay. The sent
// mark beside the history (HISTORY.SENT) is written first, for the shorter history: a mark too
// low only sends some lines again, which their ids make harmless, but the old mark on the new
// file would leave lines unsent; a mark that cannot be written leaves the history unchanged.
// Empty on success (a missing history too), else a message that names the file.
std::string rewrite_history(const std::filesystem::path& history,
                            const std::function<bool(const HistoryEntry&)>& leave_out,
                            HistoryRewriteCounts& counts);

}  // namespace drillkit
