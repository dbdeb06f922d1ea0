// The lesson's side of the answer history: what the drill tells it about each problem, and
// the student, tutor, option and level it knows itself.

#include "drillkit/headless_platform.h"
#include "drillkit/lesson.h"
#include "drillkit/screen_text.h"
#include "drillkit/tutor.h"

namespace drillkit {

void Lesson::keep_history(AnswerHistory& history) {
  history_ = &history;
  history.patience = class_folder_patience;
  // The lines are written when the screen is drawn and the lesson waits for the student.
  machine.when_idle = [&history] { history.flush(); };
}

HistoryEntry Lesson::history_entry(EntryKind kind) const {
  HistoryEntry entry;
  entry.kind = kind;
  entry.last_name = cp437_to_utf8(handover.last_name);
  entry.first_name = cp437_to_utf8(handover.first_name);
  entry.tutor = tutor_name(profile.tutor);
  entry.option = state.option;
  entry.level = recorded_level();
  return entry;
}

void Lesson::begin_problem(std::string_view problem_text, std::string_view right_answer) {
  if (!history_) return;
  open_problem_ = history_entry(EntryKind::problem);
  // The blanks after a problem such as "-2 X -6 = " only make room for the answer.
  open_problem_->problem =
      cp437_to_utf8(problem_text.substr(0, problem_text.find_last_not_of(' ') + 1));
  open_problem_->right_answer = cp437_to_utf8(right_answer);
  problem_shown_s_ = last_answer_s_ = machine.clock_s();
}

void Lesson::note_typed(std::string_view typed) {
  if (!open_problem_) return;
  open_problem_->typed.push_back(cp437_to_utf8(typed));
  last_answer_s_ = machine.clock_s();
}

void Lesson::note_hint_shown() {
  if (open_problem_) open_problem_->hint_shown = true;
}

void Lesson::note_replay_shown() {
  if (open_problem_) open_problem_->replay_shown = true;
}

void Lesson::end_problem(bool right, Diagnosis diagnosis) {
  if (!open_problem_) return;
  HistoryEntry entry = std::move(*open_problem_);
  open_problem_.reset();
  entry.right = right;
  entry.diagnosis = right ? Diagnosis::none : diagnosis;
  // Counted as it passed, so that a problem answered across midnight is not negative.
  const double passed_s = last_answer_s_ - problem_shown_s_;
  entry.seconds = passed_s >= 0 ? passed_s : passed_s + seconds_per_day;
  history_->add(std::move(entry), last_answer_s_);
}

}  // namespace drillkit
