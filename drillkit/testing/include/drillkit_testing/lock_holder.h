#pragma once
// Another program holding a lock on a file for as long as a test needs: a child process takes a
// POSIX lock over the whole file (as `fcntl.lockf` in a student's script does) and keeps it
// until the object goes.

#include <sys/types.h>

#include <filesystem>

namespace drillkit_testing {

enum class HeldLock { shared, exclusive };

class LockHolder {
 public:
  // Returns once the lock is held. Throws std::runtime_error when it cannot be taken.
  LockHolder(const std::filesystem::path& file, HeldLock kind);
  // Lets the lock go and waits for the child to end.
  ~LockHolder();
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;

 private:
  void release();

  pid_t child_ = -1;
  int release_fd_ = -1;  // closing it ends the child
};

}  // namespace drillkit_testing
