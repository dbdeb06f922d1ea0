#pragma once
// Small helpers over POSIX file descriptors for the record files: an owning descriptor, the
// safe open of a file in a shared folder, whole reads and writes at an offset, an append that
// leaves nothing behind when it fails, a whole-file lock, and error texts.

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

namespace drillkit::unix_file {

// Owns a file descriptor and closes it when it goes.
class Descriptor {
 public:
  Descriptor() = default;
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept;
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor();

  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  // Closes now; false (errno set) when the close reports a fault.
  bool close();

 private:
  int fd_ = -1;
};

// open(2), retried when interrupted; an empty Descriptor (errno set) on failure.
Descriptor open_file(const std::filesystem::path& file, int flags, mode_t mode = 0);
// A file of the class folder, opened by open_regular_file.
struct RegularFile {
  Descriptor fd;                // empty when the file cannot be used
  int error = 0;                // open's errno, when it failed and other_kind is empty
  std::string_view other_kind;  // what was found instead of a regular file: "a symbolic link"...
};

// Opens a file in a folder that other users can write (O_RDONLY, or O_RDWR | O_CREAT to make
// a missing one with mode 0666 less the umask). Such a user may have put a symbolic link, a
// FIFO, a folder or a hard link to another file there under the file's name, so the open never
// follows a link nor waits for a FIFO's other end, and only a regular file with one name is
// kept.
RegularFile open_regular_file(const std::filesystem::path& file, int flags);
// Why open_regular_file gave no file, after `not_done` ("not read") when it found another kind
// of file: "is a symbolic link; not read", "cannot open: Permission denied".
std::string open_fault(const RegularFile& opened, std::string_view not_done);
// Whether the name still names the open file: false once another file has taken its place.
bool names_file(const std::filesystem::path& file, int fd);

// Opens the file as open_regular_file does and has `lock(fd)` take its lock. A file that was
// replaced under its name while the lock was awaited (removing a student's data rewrites the
// class file and the history whole) is closed and the file that now has the name opened and
// locked instead, so that nothing is ever written into a file that has lost its name.
template <class Lock>
RegularFile open_locked(const std::filesystem::path& file, int flags, Lock&& lock) {
  // A replacement is a teacher's rare act: a few in a row mean something else is amiss, and
  // the file as it is then is used.
  constexpr int most_tries = 8;
  for (int tries = 1;; ++tries) {
    RegularFile opened = open_regular_file(file, flags);
    if (!opened.fd) return opened;
    lock(opened.fd.get());
    if (tries == most_tries || names_file(file, opened.fd.get())) return opened;
  }
}

// Reads until `size` bytes or the end of the file; the count read, or -1 (errno set).
ssize_t read_at(int fd, char* data, std::size_t size, off_t offset);
// Writes all of `data` at `offset`; false (errno set) when it cannot.
bool write_at(int fd, std::string_view data, off_t offset);
// Writes `data` at `offset` (at most `old_length`, the file's length) as its new end: either all of
// it is written, or the file is cut back to `old_length` and false returned (errno set), so that a
// full disk never leaves part of it behind.
bool append_whole(int fd, std::string_view data, off_t offset, off_t old_length);
// Takes the room for `size` bytes from `offset` on without changing the file's length, so that
// writing them later cannot fail for want of room, and a program killed before it writes
// leaves no gap of zero bytes; a file system that cannot reserve room passes. False (errno
// set) when there is no room.
bool reserve_room(int fd, off_t offset, std::size_t size);
// Replaces the file's `old_length` bytes by `data`, in place: the part beyond the old end is
// appended first (append_whole), so that a full disk leaves the old bytes as they were; then
// the rest is written over them and the file cut to its new length. False (errno set) when it
// cannot; a fault in the middle of the overwrite itself (an I/O error, the program killed) may
// leave a mix of old and new bytes.
bool write_over(int fd, std::string_view data, off_t old_length);
// How a wait for a lock ended.
enum class LockWait {
  locked,
  timed_out,  // another program held a conflicting lock until the deadline
  refused,    // the file system takes no locks (errno set)
};
// Takes an advisory lock on the whole file, F_RDLCK or F_WRLCK, waiting for one that another
// program holds until the deadline at the latest: any user who may read a class-folder file
// can hold a lock on it for as long as they like. The lock belongs to this open file (an open
// file description lock) where the system has such locks, else to the process.
LockWait lock_whole_file(int fd, short type, std::chrono::steady_clock::time_point deadline);
// Gives the lock back before the file is closed.
void unlock_whole_file(int fd);
// The system's text for an errno value.
std::string error_text(int error);

}  // namespace drillkit::unix_file
