#include "drillkit/whole_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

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
  return std::strerror(written ? errno : write_error);
}

}  // namespace drillkit
