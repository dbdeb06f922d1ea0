// The history of one program run: time stamps, and entries kept until the lesson is idle.

#include "drillkit/answer_history.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <iostream>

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
  int year = 0, month = 0, day = 0;
  char end = 0;
  return text.size() == 10 &&
         std::sscanf(std::string(text).c_str(), "%4d-%2d-%2d%c", &year, &month, &day, &end) == 3 &&
         month >= 1 && month <= 12 && day >= 1 && day <= 31;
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
  if (keep_days) {
    std::int64_t dropped = 0;
    // Said once for the run, as a failed write is; the lines are written all the same.
    if (const std::string fault =
            drop_history_before(file_, first_kept_day(today_().date, *keep_days), dropped);
        !fault.empty() && !retention_fault_reported_) {
      std::cerr << fault << " (the lines older than " << *keep_days << " days stay)\n";
      retention_fault_reported_ = true;
    }
  }
  const std::string error = append_history_lines(file_, pending_);
  pending_.clear();
  if (!error.empty()) {
    // One line for the run: a folder that cannot be written fails at every problem.
    if (!fault_reported_) std::cerr << file_.string() << ": " << error << '\n';
    fault_reported_ = true;
    return;
  }
  if (after_write) after_write();
}

}  // namespace drillkit
