// The history of one program run: time stamps, and entries kept until the lesson is idle.

#include "drillkit/answer_history.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <iostream>

#include "drillkit/file_name_text.h"
#include "drillkit/history_retention.h"

namespace drillkit {

LocalDay system_local_day() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  char date[16];
  std::strftime(date, sizeof date, "%Y-%m-%d", &local);
  const long offset_min = local.tm_gmtoff / 60;
  const long magnitude = offset_min < 0 ? -offset_min : offset_min;
  char offset[32];
  std::snprintf(offset, sizeof offset, "%c%02ld:%02ld", offset_min < 0 ? '-' : '+', magnitude / 60,
                magnitude % 60);
  return {date, offset};
}

bool is_stamp_date(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  auto number = [&](std::size_t at, std::size_t length) {
    int value = 0;
    for (std::size_t i = at; i < at + length; ++i) {
      if (text[i] < '0' || text[i] > '9') return -1;
      value = value * 10 + (text[i] - '0');
    }
    return value;
  };
  const int year = number(0, 4), month = number(5, 2), day = number(8, 2);
  if (year < 1 || month < 1 || day < 1) return false;
  const std::chrono::year_month_day date{std::chrono::year{year},
                                         std::chrono::month{static_cast<unsigned>(month)},
                                         std::chrono::day{static_cast<unsigned>(day)}};
  return date.ok();
}

std::string local_time_text(const LocalDay& day, double clock_s) {
  const auto ms = static_cast<long>(std::llround(clock_s * 1000.0)) % (86400L * 1000L);
  char time[32];
  std::snprintf(time, sizeof time, "T%02ld:%02ld:%02ld.%03ld", ms / 3600000, ms / 60000 % 60,
                ms / 1000 % 60, ms % 1000);
  return day.date + time + day.utc_offset;
}

AnswerHistory::AnswerHistory(std::filesystem::path file, std::function<LocalDay()> today)
    : file_(std::move(file)), today_(std::move(today)) {}

AnswerHistory::~AnswerHistory() {
  flush();
}

void AnswerHistory::add(HistoryEntry entry, double clock_s) {
  entry.id = new_history_id();
  entry.local_time = local_time_text(today_(), clock_s);
  pending_.push_back(history_line(entry));
}

void AnswerHistory::flush() {
  if (pending_.empty()) return;
  if (keep_days && !gave_up_waiting_) {
    std::int64_t dropped = 0;
    // Said once for the run, as a failed write is; the lines are written all the same. The
    // dropping waits a moment at most for another program's lock: a later flush drops them.
    const LockPatience moment{1, 1, {}};
    if (const std::string fault =
            drop_history_before(file_, first_kept_day(today_().date, *keep_days), dropped, moment);
        !fault.empty() && !retention_fault_reported_) {
      std::cerr << fault << " (the lines older than " << *keep_days << " days stay)\n";
      retention_fault_reported_ = true;
    }
  }
  const HistoryAppend appended =
      append_history_lines(file_, pending_, gave_up_waiting_ ? no_patience() : patience);
  pending_.clear();
  gave_up_waiting_ = appended.outcome == Recorded::pending;
  if (appended.outcome != Recorded::written) {
    // One line for the run: a folder that cannot be written fails at every problem.
    if (!fault_reported_ && !appended.fault.empty())
      std::cerr << file_name_text(file_) << ": " << appended.fault << '\n';
    fault_reported_ = true;
    return;
  }
  if (after_write) after_write();
}

}  // namespace drillkit
