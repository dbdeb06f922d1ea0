#include "tutor_history.h"

#include <cstdio>

#include "drillkit/history_retention.h"

namespace drillkit {
namespace {

std::function<LocalDay()> day_source(const std::string& headless_date) {
  if (headless_date.empty()) return system_local_day;
  return [headless_date] { return LocalDay{headless_date, "+00:00"}; };
}

}  // namespace

TutorHistory::TutorHistory(const ProgramRun& run)
    : history_(history_file_in(run.class_folder.folder), day_source(run.headless_date)) {
  history_.keep_days = history_days_setting(run.settings.settings);
  if (run.history_server.empty()) return;
  if (const std::string fault = history_store::connection_string_fault(run.history_server);
      !fault.empty()) {
    std::fprintf(stderr, "history server: %s\n", fault.c_str());
    return;
  }
  sender_.emplace(run.history_server, history_.file(),
                  history_store::class_folder_name(run.class_folder.folder));
  history_.after_write = [this] { sender_->send_pending(); };
}

}  // namespace drillkit
