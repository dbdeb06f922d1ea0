#pragma once
// How long a program waits for a lock that another program holds on a file of the class
// folder. Any student who may read the class file can hold a lock on it for as long as they
// like, so no wait is for ever: a tutor says so after a few seconds and, after half a minute,
// keeps its record pending for a later run (pending_records.h); the launcher and the teacher's
// listing go on without the file after a few seconds.

#include <functional>

namespace drillkit {

struct LockPatience {
  // After this long the wait calls busy(true), once, and busy(false) when it ends.
  double notice_after_s = 3;
  double give_up_after_s = 30;
  std::function<void(bool busy)> busy;
};

// A tutor's record and history lines: a notice, then half a minute in all.
inline LockPatience writer_patience() {
  return {};
}
// The launcher's progress, the teacher's listing and report: a few seconds, no notice.
inline LockPatience reader_patience() {
  return {5, 5, {}};
}
// No wait at all: a lock that is held now is given up on at once.
inline LockPatience no_patience() {
  return {0, 0, {}};
}

}  // namespace drillkit
