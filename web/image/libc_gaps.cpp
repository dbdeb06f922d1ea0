// What the browser's C library declares but does not define, or defines unlike Linux. Its
// file systems live in memory (or in the browser's storage behind it), where no space can be
// reserved ahead: the answer is the one Linux gives for a file system that cannot, and
// callers handle it.
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

extern "C" int fallocate(int, int, off_t, off_t) {
  errno = EOPNOTSUPP;
  return -1;
}

namespace {

// The browser's C library starts with a umask of 0777, so a file made with a mode "less the
// umask" (as the class list is) could be read by no one, the launcher included; a process on
// Linux starts with 022.
[[maybe_unused]] const mode_t startup_umask = ::umask(022);

}  // namespace
