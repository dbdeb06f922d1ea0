#include "unix_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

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

// Space for the bytes at the file's end, taken before they are written so that a full disk
// refuses them before any is written. The file's length stays as it is until the write, so
// that a program killed in between leaves no record-sized gap of zero bytes. A file system
// that cannot reserve space passes; append_whole's cut-back covers it.
bool reserve(int fd, off_t offset, std::size_t size) {
  int result;
  do {
    result = ::fallocate(fd, FALLOC_FL_KEEP_SIZE, offset, static_cast<off_t>(size));
  } while (result < 0 && errno == EINTR);
  return result == 0 || errno == EOPNOTSUPP || errno == ENOSYS;
}

}  // namespace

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
  if (reserve(fd, offset, data.size()) && write_at(fd, data, offset)) return true;
  const int error = errno;
  int result;
  do {
    result = ::ftruncate(fd, old_length);
  } while (result < 0 && errno == EINTR);
  errno = error;
  return false;
}

bool lock_whole_file(int fd, short type) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  lock.l_len = 0;  // to the end, however long the file grows
  int result;
  do {
    result = ::fcntl(fd, F_SETLKW, &lock);
  } while (result < 0 && errno == EINTR);
  return result == 0;
}

void unlock_whole_file(int fd) {
  struct flock lock {};
  lock.l_type = F_UNLCK;
  lock.l_whence = SEEK_SET;
  ::fcntl(fd, F_SETLK, &lock);
}

std::string error_text(int error) {
  return std::strerror(error);
}

}  // namespace drillkit::unix_file
