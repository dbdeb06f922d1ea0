/*
 * Sets up a run's answer history and, when a server is configured, has each flush that wrote lines
 * send them on.
 */
#include "tutor_history.h"

#include "drillkit/history_retention.h"

namespace drillkit {
namespace {

std::function<LocalDay()> day_source(const std::string& headless_date) {
  if (headless_date.empty()) return system_local_day;
  // A headless date such as 2026-12-20 is paired with offset +00:00, so the stamps don't depend on
  // the machine's time zone.
  return [headless_date] { return LocalDay{headless_date, "+00:00"}; };
}

}  // namespace

TutorHistory::TutorHistory(const ProgramRun& run)
    : history_(history_file_in(run.class_folder.folder), day_source(run.headless_date)) {
  history_.keep_days = history_days_setting(run.settings.settings);
  if (!history_store::sends_to_server(run.school_server)) return;
  device_.emplace(run.school_server);
  sender_.emplace(*device_, history_.file());
  history_.after_write = [this] { sender_->send_pending(); };
}

}  // namespace drillkit
