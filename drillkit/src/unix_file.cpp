#include "unix_file.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

// glibc before 2.37 names the thread of a SIGEV_THREAD_ID event only by its inner field.
#ifndef sigev_notify_thread_id
#define sigev_notify_thread_id _sigev_un._tid
#endif

namespace drillkit::unix_file {

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
  if (this != &other) {
    close();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

Descriptor::~Descriptor() {
  close();
}

bool Descriptor::close() {
  if (fd_ < 0) return true;
  // Linux releases the descriptor even when close fails, so it is never retried.
  const int result = ::close(std::exchange(fd_, -1));
  return result == 0;
}

Descriptor open_file(const std::filesystem::path& file, int flags, mode_t mode) {
  int fd;
  do {
    fd = ::open(file.c_str(), flags, mode);
  } while (fd < 0 && errno == EINTR);
  return Descriptor{fd};
}

namespace {

std::string_view kind_of_file(mode_t mode) {
  if (S_ISLNK(mode)) return "a symbolic link";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "not a regular file";
}

}  // namespace

bool reserve_room(int fd, off_t offset, std::size_t size) {
  int result;
  do {
    result = ::fallocate(fd, FALLOC_FL_KEEP_SIZE, offset, static_cast<off_t>(size));
  } while (result < 0 && errno == EINTR);
  return result == 0 || errno == EOPNOTSUPP || errno == ENOSYS;
}

RegularFile open_regular_file(const std::filesystem::path& file, int flags) {
  RegularFile opened;
  opened.fd = open_file(file, flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  struct stat info {};
  if (!opened.fd) {
    opened.error = errno;
    // A link gives ELOOP, a folder EISDIR, a socket ENXIO: name what is there instead.
    if (::lstat(file.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
      opened.other_kind = kind_of_file(info.st_mode);
    errno = opened.error;
    return opened;
  }
  if (::fstat(opened.fd.get(), &info) != 0) {
    opened.error = errno;
    opened.fd.close();
  } else if (!S_ISREG(info.st_mode)) {
    opened.other_kind = kind_of_file(info.st_mode);
    opened.fd.close();
  } else if (info.st_nlink > 1) {
    // A second name may be a link that another user made to a file of their own (or of a
    // third user's) in a folder they can write: written through it, a record would land there.
    opened.other_kind = "a file with more than one name (a hard link)";
    opened.fd.close();
  } else {
    // A regular file's reads and writes do not block; the flag only kept the open from it.
    ::fcntl(opened.fd.get(), F_SETFL, ::fcntl(opened.fd.get(), F_GETFL) & ~O_NONBLOCK);
  }
  return opened;
}

bool names_file(const std::filesystem::path& file, int fd) {
  struct stat named {
  }, open{};
  return ::lstat(file.c_str(), &named) == 0 && ::fstat(fd, &open) == 0 &&
         named.st_dev == open.st_dev && named.st_ino == open.st_ino;
}

ssize_t read_at(int fd, char* data, std::size_t size, off_t offset) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t got = ::pread(fd, data + done, size - done, offset + static_cast<off_t>(done));
    if (got < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return static_cast<ssize_t>(done);
}

bool write_at(int fd, std::string_view data, off_t offset) {
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t put =
        ::pwrite(fd, data.data() + done, data.size() - done, offset + static_cast<off_t>(done));
    if (put < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (put == 0) {
      errno = EIO;  // no progress: never loop on it
      return false;
    }
    done += static_cast<std::size_t>(put);
  }
  return true;
}

bool append_whole(int fd, std::string_view data, off_t offset, off_t old_length) {
  if (reserve_room(fd, offset, data.size()) && write_at(fd, data, offset)) return true;
  const int error = errno;
  int result;
  do {
    result = ::ftruncate(fd, old_length);
  } while (result < 0 && errno == EINTR);
  errno = error;
  return false;
}

bool write_over(int fd, std::string_view data, off_t old_length) {
  const auto old_size = static_cast<std::size_t>(old_length);
  // What goes beyond the old end is appended first: it is the only part that needs new room,
  // and a full disk refuses it before any old byte has changed.
  if (data.size() > old_size && !append_whole(fd, data.substr(old_size), old_length, old_length))
    return false;
  if (!write_at(fd, data.substr(0, std::min(data.size(), old_size)), 0)) return false;
  if (data.size() >= old_size) return true;
  int result;
  do {
    result = ::ftruncate(fd, static_cast<off_t>(data.size()));
  } while (result < 0 && errno == EINTR);
  return result == 0;
}

namespace {

// Open file description locks (Linux 3.15 on) belong to the open file, not to the process, so
// that a second descriptor of the same file in this process (a test, a library) neither shares
// nor drops them; NFS and SMB pass them on to the server like POSIX locks. A system without
// them (an older kernel, the browser's file system) says EINVAL, and the process's own POSIX
// locks serve instead.
std::atomic<bool> description_locks{true};

int lock_command(bool wait) {
  if (description_locks) return wait ? F_OFD_SETLKW : F_OFD_SETLK;
  return wait ? F_SETLKW : F_SETLK;
}

// A lock request over the whole file: from byte 0 to the end, however long the file grows.
struct flock whole_file_lock(short type) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  lock.l_len = 0;
  lock.l_pid = 0;  // must be 0 for an open file description lock
  return lock;
}

// fcntl with the lock command of the system, falling back to POSIX locks when it has no open
// file description locks.
int set_lock(int fd, short type, bool wait) {
  struct flock lock = whole_file_lock(type);
  int result = ::fcntl(fd, lock_command(wait), &lock);
  if (result < 0 && errno == EINVAL && description_locks) {
    description_locks = false;
    lock = whole_file_lock(type);
    result = ::fcntl(fd, lock_command(wait), &lock);
  }
  return result;
}

bool held_by_another(int error) {
  return error == EAGAIN || error == EACCES;
}

#ifdef __EMSCRIPTEN__
// The browser's file system grants every lock at once (no other program shares it) and has
// no timers that could end a wait: no wait is ever started there.
class DeadlineAlarm {
 public:
  explicit DeadlineAlarm(std::chrono::steady_clock::time_point) {}
  bool armed() const { return false; }
};
#else
void interrupt_wait(int) {
  // Nothing to do: the signal only makes the waiting fcntl return with EINTR.
}

// Interrupts a blocking call of this thread at the deadline, and again every 50 ms after it
// (a signal that came just before the call began would otherwise be missed), until it goes.
// The handler and the timer are this wait's own and are put back when it ends.
class DeadlineAlarm {
 public:
  explicit DeadlineAlarm(std::chrono::steady_clock::time_point deadline) {
    struct sigaction action {};
    action.sa_handler = interrupt_wait;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: the wait must end with EINTR
    if (::sigaction(SIGALRM, &action, &old_action_) != 0) return;
    sigset_t alarm_only;
    sigemptyset(&alarm_only);
    sigaddset(&alarm_only, SIGALRM);
    ::pthread_sigmask(SIG_UNBLOCK, &alarm_only, &old_mask_);
    struct sigevent event {};
    event.sigev_notify = SIGEV_THREAD_ID;
    event.sigev_signo = SIGALRM;
    event.sigev_notify_thread_id = ::gettid();
    if (::timer_create(CLOCK_MONOTONIC, &event, &timer_) != 0) {
      restore();
      return;
    }
    const auto left = std::max(std::chrono::steady_clock::duration::zero(),
                               deadline - std::chrono::steady_clock::now());
    const auto left_ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
    struct itimerspec when {};
    when.it_value.tv_sec = static_cast<time_t>(left_ns / 1'000'000'000);
    when.it_value.tv_nsec = static_cast<long>(left_ns % 1'000'000'000);
    if (when.it_value.tv_sec == 0 && when.it_value.tv_nsec == 0) when.it_value.tv_nsec = 1;
    when.it_interval.tv_nsec = 50'000'000;
    if (::timer_settime(timer_, 0, &when, nullptr) != 0) {
      ::timer_delete(timer_);
      restore();
      return;
    }
    armed_ = true;
  }
  ~DeadlineAlarm() {
    if (!armed_) return;
    // A signal sent before the delete is taken by the handler, which is still in place.
    ::timer_delete(timer_);
    restore();
  }
  DeadlineAlarm(const DeadlineAlarm&) = delete;
  DeadlineAlarm& operator=(const DeadlineAlarm&) = delete;
  bool armed() const { return armed_; }

 private:
  void restore() {
    ::pthread_sigmask(SIG_SETMASK, &old_mask_, nullptr);
    ::sigaction(SIGALRM, &old_action_, nullptr);
  }

  struct sigaction old_action_ {};
  sigset_t old_mask_{};
  timer_t timer_{};
  bool armed_ = false;
};
#endif

}  // namespace

LockWait lock_whole_file(int fd, short type, std::chrono::steady_clock::time_point deadline) {
  if (set_lock(fd, type, false) == 0) return LockWait::locked;
  if (!held_by_another(errno)) return LockWait::refused;
  if (std::chrono::steady_clock::now() >= deadline) return LockWait::timed_out;
  const DeadlineAlarm alarm(deadline);
  // Without the alarm no wait could end at the deadline: the record waits for a later run.
  if (!alarm.armed()) return LockWait::timed_out;
  for (;;) {
    if (set_lock(fd, type, true) == 0) return LockWait::locked;
    if (errno != EINTR) return held_by_another(errno) ? LockWait::timed_out : LockWait::refused;
    if (std::chrono::steady_clock::now() >= deadline) return LockWait::timed_out;
  }
}

void unlock_whole_file(int fd) {
  set_lock(fd, F_UNLCK, false);
}

std::string open_fault(const RegularFile& opened, std::string_view not_done) {
  if (!opened.other_kind.empty())
    return "is " + std::string(opened.other_kind) + "; " + std::string(not_done);
  return "cannot open: " + error_text(opened.error);
}

std::string error_text(int error) {
  return std::strerror(error);
}

}  // namespace drillkit::unix_file
