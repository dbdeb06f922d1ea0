#pragma once
// How long the answer history keeps its lines: with `history_days = N` in the system's
// drilltutors.conf, a tutor's next write drops the lines older than N days. Only the system's
// file may set it: a student could otherwise drop the whole class's history from a settings
// file of their own.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "drillkit/class_folder.h"

namespace drillkit {

// The number of days from the system's settings: a whole number from 1 up; nothing when the
// setting is missing or is not one (said on stderr then, once).
std::optional<int> history_days_setting(const UserSettings& settings);

// The first day the history keeps, N days before `today` (both YYYY-MM-DD): the lines of that
// day and later stay.
std::string first_kept_day(std::string_view today, int days);

// Drops the history's lines from days before `first_kept_day`, rewriting it under its write
// lock (as removing a student's data does), when its first line that can be read is from
// before it: the lines are appended in time order, so the first says whether any is old, and a
// write that finds nothing to drop reads no more than that. `dropped` counts the lines left
// out. Empty on success, else a message that names the file.
std::string drop_history_before(const std::filesystem::path& history,
                                std::string_view first_kept_day, std::int64_t& dropped);

}  // namespace drillkit
