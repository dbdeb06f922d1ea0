// What the browser's C library declares but does not define. Its file systems live in
// memory (or in the browser's storage behind it), where no space can be reserved ahead:
// the answer is the one Linux gives for a file system that cannot, and callers handle it.
#include <fcntl.h>

#include <cerrno>

extern "C" int fallocate(int, int, off_t, off_t) {
  errno = EOPNOTSUPP;
  return -1;
}
