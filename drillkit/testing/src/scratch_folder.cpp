/*
 * Makes a uniquely named folder under the system's temporary folder for the life of one object and
 * deletes it with its contents at the end.
 */
#include "drillkit_testing/scratch_folder.h"

#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace drillkit_testing {

ScratchFolder::ScratchFolder() {
  const std::filesystem::path pattern =
      std::filesystem::temp_directory_path() / "drillkit-test-XXXXXX";
  // mkdtemp overwrites the X's in place, so it gets a copy; the pattern stays for the error
  // message.
  std::string name = pattern.string();
  if (::mkdtemp(name.data()) == nullptr) {
    throw std::filesystem::filesystem_error("cannot make a scratch folder", pattern,
                                            std::error_code(errno, std::generic_category()));
  }
  path_ = name;
}

ScratchFolder::~ScratchFolder() {
  // A destructor must not throw, so a failed removal goes into this code and is dropped.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace drillkit_testing
