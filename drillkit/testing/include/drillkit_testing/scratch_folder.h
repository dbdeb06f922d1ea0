#pragma once
// A fresh folder of a test's own under the system's temporary folder, removed with everything
// in it at the end.

#include <filesystem>

namespace drillkit_testing {

class ScratchFolder {
 public:
  // Throws std::filesystem::filesystem_error when the folder cannot be made.
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace drillkit_testing
