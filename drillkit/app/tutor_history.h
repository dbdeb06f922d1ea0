#pragma once
// The answer history of a tutor's run: the class folder's file, and the school server it is
// sent on to when the history_server setting names one.

#include <optional>

#include "drillkit/answer_history.h"
#include "drillkit/app.h"
#include "history_store/school_server.h"

namespace drillkit {

class TutorHistory {
 public:
  explicit TutorHistory(const ProgramRun& run);
  AnswerHistory& history() { return history_; }

 private:
  // Declared first so that they are gone last: the history's last flush still sends.
  std::optional<history_store::ClassDevice> device_;
  std::optional<history_store::HistorySender> sender_;
  AnswerHistory history_;
};

}  // namespace drillkit
