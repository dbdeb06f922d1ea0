/*
 * Waits for a file lock in two stages, so that a long wait is announced before it is given up. The
 * constructor fixes both deadlines, and lock waits up to the first, reports the file as busy, then
 * waits up to the second. open_for_writing keeps one PatientLock through all the attempts of
 * open_locked, so a replaced file does not restart the clock.
 */
#include "patient_lock.h"

#include <fcntl.h>

#include <iostream>

#include "drillkit/file_name_text.h"

namespace drillkit {
namespace {

std::chrono::steady_clock::time_point after(std::chrono::steady_clock::time_point start,
                                            double seconds) {
  return start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                     std::chrono::duration<double>(seconds));
}

}  // namespace

// Patience and file are kept by reference and must outlive this object.
PatientLock::PatientLock(const LockPatience& patience, const std::filesystem::path& file)
    : patience_(patience), file_(file) {
  const auto start = std::chrono::steady_clock::now();
  notice_at_ = after(start, patience.notice_after_s);
  give_up_at_ = after(start, patience.give_up_after_s);
}

unix_file::LockWait PatientLock::lock(int fd, short type) {
  using unix_file::LockWait;
  // One wait is enough once the notice is out, or when it would come no sooner than giving up.
  // With notice at 2 s and giving up at 10 s, the first call waits in two parts.
  if (noticed_ || notice_at_ >= give_up_at_)
    return unix_file::lock_whole_file(fd, type, give_up_at_);
  const LockWait early = unix_file::lock_whole_file(fd, type, notice_at_);
  if (early != LockWait::timed_out) return early;
  noticed_ = true;
  std::cerr << file_name_text(file_) << ": busy: another program holds its lock; waiting\n";
  if (patience_.busy) patience_.busy(true);
  const LockWait late = unix_file::lock_whole_file(fd, type, give_up_at_);
  // Runs whether the lock was taken or not, so each busy(true) is paired.
  if (patience_.busy) patience_.busy(false);
  return late;
}

PatientlyLocked open_for_writing(const std::filesystem::path& file, int flags,
                                 const LockPatience& patience) {
  PatientLock waiting(patience, file);
  PatientlyLocked locked;
  locked.opened =
      unix_file::open_locked(file, flags, [&](int fd) { locked.lock = waiting.lock(fd, F_WRLCK); });
  return locked;
}

}  // namespace drillkit
