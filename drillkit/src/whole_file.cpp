/*
 * Replaces a file's bytes, writes over them in place, or reserves room in a file beforehand. Each
 * function returns an empty string on success and otherwise the reason as text, so callers test
 * for emptiness.
 */
#include "drillkit/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "unix_file.h"

namespace drillkit {

std::string write_whole_file(const std::filesystem::path& file, std::string_view bytes) {
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (out == nullptr) return std::strerror(errno);
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  // The reason is taken before fclose, which may set errno again (or succeed after a short
  // write).
  const int write_error = errno;
  const bool closed = std::fclose(out) == 0;
  if (written && closed) return {};
  // errno belongs to fclose only when the write went through; after a short write the saved value
  // is the one that explains it.
  return std::strerror(written ? errno : write_error);
}

std::string keep_file_room(const std::filesystem::path& file, std::size_t bytes) {
  const unix_file::Descriptor fd = unix_file::open_file(file, O_RDWR | O_NOFOLLOW | O_CLOEXEC);
  if (!fd || !unix_file::reserve_room(fd.get(), 0, bytes)) return std::strerror(errno);
  return {};
}

std::string write_file_in_place(const std::filesystem::path& file, std::string_view bytes) {
  // The flags lack O_CREAT and include O_NOFOLLOW: the file has to exist already, and a symbolic
  // link in its place is refused.
  const unix_file::Descriptor fd = unix_file::open_file(file, O_RDWR | O_NOFOLLOW | O_CLOEXEC);
  struct stat info {};
  if (!fd || ::fstat(fd.get(), &info) != 0) return std::strerror(errno);
  if (!S_ISREG(info.st_mode)) return "not a regular file";
  if (!unix_file::write_over(fd.get(), bytes, info.st_size) || ::fsync(fd.get()) != 0)
    return std::strerror(errno);
  return {};
}

}  // namespace drillkit
