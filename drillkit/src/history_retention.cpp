/*
 * Limits an answer history to a number of days. The setting is read as a count of days, a date and
 * such a count give the first day to keep, and lines dated earlier are dropped. Dates travel as
 * YYYY-MM-DD text, which sorts in calendar order, so plain string comparison decides. The first
 * readable line is checked before the file is rewritten, which saves the rewrite when that line is
 * recent enough.
 */
#include "drillkit/history_retention.h"

#include <fcntl.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <iostream>

#include "drillkit/answer_history.h"
#include "history_rewrite.h"
#include "unix_file.h"

namespace drillkit {
namespace {

constexpr std::string_view setting_key = "history_days";
constexpr std::size_t first_block_bytes = 64 * 1024;

// The day of the history's first line that can be read, from its first block; nothing when
// the file cannot be read or the block holds no such line.
std::optional<std::string> first_line_day(const std::filesystem::path& history) {
  const unix_file::RegularFile opened = unix_file::open_regular_file(history, O_RDONLY);
  if (!opened.fd) return std::nullopt;
  std::string block(first_block_bytes, '\0');
  const ssize_t got = unix_file::read_at(opened.fd.get(), block.data(), block.size(), 0);
  if (got <= 0) return std::nullopt;
  block.resize(static_cast<std::size_t>(got));
  // A line counts when its '\n' lies inside the block, so one cut off by the block's end is not
  // parsed. Damaged lines are stepped over.
  for (std::size_t start = 0, end = block.find('\n'); end != std::string::npos;
       start = end + 1, end = block.find('\n', start))
    if (const auto entry = parse_history_line(std::string_view(block).substr(start, end - start)))
      return entry->local_time.substr(0, 10);
  return std::nullopt;
}

}  // namespace

std::optional<int> history_days_setting(const UserSettings& settings) {
  const auto setting = system_setting(settings, setting_key);
  if (!setting) return std::nullopt;
  int days = 0;
  const std::string& text = setting->value;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), days);
  // from_chars stops at the first character that is no digit, so the end test turns down "30
  // days", and the error test a number too large for int.
  if (error == std::errc{} && end == text.data() + text.size() && days >= 1) return days;
  static bool said = false;
  if (!said)
    std::cerr << setting->source << ": history_days = " << text
              << " is not a whole number of days from 1 up; the history keeps every line\n";
  said = true;
  return std::nullopt;
}

std::string first_kept_day(std::string_view today, int days) {
  int year = 0;
  unsigned month = 0, day = 0;
  if (std::sscanf(std::string(today).c_str(), "%d-%u-%u", &year, &month, &day) != 3) return {};
  // Counting in sys_days carries over month ends and leap years: 2024-03-01 less 2 days is
  // 2024-02-28.
  const std::chrono::sys_days first =
      std::chrono::sys_days{std::chrono::year_month_day{
          std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{day}}} -
      std::chrono::days{days};
  const std::chrono::year_month_day date{first};
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return text;
}

std::string drop_history_before(const std::filesystem::path& history,
                                std::string_view first_kept_day, std::int64_t& dropped) {
  dropped = 0;
  const auto first = first_line_day(history);
  // An empty first_kept_day, the result of first_kept_day() for a date it cannot read, also ends
  // here, since no string sorts below it.
  if (!first || *first >= first_kept_day) return {};
  HistoryRewriteCounts counts;
  std::string error = rewrite_history(
      history,
      [&](const HistoryEntry& entry) { return entry.local_time.substr(0, 10) < first_kept_day; },
      counts);
  dropped = counts.left_out;
  return error;
}

}  // namespace drillkit
