/*
 * Forks a child that takes the lock, reports over one pipe and then waits on a second until the
 * parent closes it. A separate process is needed because POSIX locks do not conflict within the
 * process that owns them.
 */
#include "drillkit_testing/lock_holder.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace drillkit_testing {

LockHolder::LockHolder(const std::filesystem::path& file, HeldLock kind) {
  int ready[2], let_go[2];
  if (::pipe(ready) != 0) throw std::runtime_error("no pipe");
  if (::pipe(let_go) != 0) throw std::runtime_error("no pipe");
  child_ = ::fork();
  if (child_ < 0) throw std::runtime_error("cannot fork");
  if (child_ == 0) {
    ::close(ready[0]);
    ::close(let_go[1]);
    const int fd = ::open(file.c_str(), kind == HeldLock::shared ? O_RDONLY : O_RDWR);
    struct flock lock {};
    lock.l_type = kind == HeldLock::shared ? F_RDLCK : F_WRLCK;
    lock.l_whence = SEEK_SET;
    // F_SETLKW waits for conflicting locks to go, so the constructor blocks as long as they last.
    const bool held = fd >= 0 && ::fcntl(fd, F_SETLKW, &lock) == 0;
    const char answer = held ? 'y' : 'n';
    if (::write(ready[1], &answer, 1) != 1 || !held) ::_exit(1);
    char byte = 0;
    while (::read(let_go[0], &byte, 1) > 0) {
    }
    ::_exit(0);
  }
  ::close(ready[1]);
  ::close(let_go[0]);
  release_fd_ = let_go[1];
  char answer = 'n';
  const bool held = ::read(ready[0], &answer, 1) == 1 && answer == 'y';
  ::close(ready[0]);
  if (!held) {
    // A throwing constructor gets no destructor call, so the child is collected here.
    release();
    throw std::runtime_error("the lock on " + file.string() + " could not be taken");
  }
}

LockHolder::~LockHolder() {
  release();
}

void LockHolder::release() {
  // Closing comes before waitpid: the child ends on this pipe's end of file, and waiting first
  // would never return.
  if (release_fd_ >= 0) ::close(release_fd_);
  release_fd_ = -1;
  if (child_ > 0) {
    int status = 0;
    ::waitpid(child_, &status, 0);
  }
  child_ = -1;
}

}  // namespace drillkit_testing
