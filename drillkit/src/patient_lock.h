#pragma once
// A lock wait with a LockPatience: the deadlines count from when the wait began, however many
// locks it takes one after another (a listing locks each block it reads).

#include <chrono>
#include <filesystem>

#include "drillkit/lock_patience.h"
#include "unix_file.h"

namespace drillkit {

class PatientLock {
 public:
  PatientLock(const LockPatience& patience, const std::filesystem::path& file);
  // Takes the lock on the file (F_RDLCK or F_WRLCK). Past the notice time it says once on
  // stderr that the file is busy and calls the patience's busy(true), then busy(false) when
  // this call ends; past the give-up time it returns timed_out.
  unix_file::LockWait lock(int fd, short type);

 private:
  const LockPatience& patience_;
  const std::filesystem::path& file_;
  std::chrono::steady_clock::time_point notice_at_;
  std::chrono::steady_clock::time_point give_up_at_;
  bool noticed_ = false;
};

// A class-folder file opened for writing and write-locked with the patience: a file that was
// replaced under its name while the lock was awaited (a student's data removed, old history
// lines dropped) is left for the one that has the name now, under the same deadline.
struct PatientlyLocked {
  unix_file::RegularFile opened;  // as unix_file::open_regular_file gives it
  unix_file::LockWait lock = unix_file::LockWait::refused;
};
PatientlyLocked open_for_writing(const std::filesystem::path& file, int flags,
                                 const LockPatience& patience);

}  // namespace drillkit
