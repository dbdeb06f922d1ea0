// The class list's file. Students read it at every launcher start and teachers (or a device
// joined to a school server) replace it now and then, so a write replaces it whole: a
// launcher reads the old list or the new one, never a part. It lies in a folder that students
// may write, so it is opened like the class file, never through a link.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "drillkit/class_list.h"
#include "drillkit/replaced_file.h"
#include "unix_file.h"

namespace drillkit {
namespace {

// A class of a few hundred students is some tens of kilobytes.
constexpr std::size_t max_list_bytes = 1 << 20;

// The mode the file keeps: that of the file it replaces, so that a teacher's settings stay;
// a new list is readable by all who may read the folder (mode 0644 less the umask), as every
// student's launcher reads it.
mode_t list_mode(const std::filesystem::path& file) {
  struct stat info {};
  if (::lstat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode)) return info.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0644 & ~mask;
}

}  // namespace

std::filesystem::path class_list_in(const std::filesystem::path& folder) {
  if (folder == ".") return class_list_file_name;
  return folder / class_list_file_name;
}

std::optional<ClassListReading> read_class_list(const std::filesystem::path& file,
                                                std::string& error) {
  error.clear();
  const unix_file::RegularFile opened = unix_file::open_regular_file(file, O_RDONLY);
  if (!opened.fd) {
    if (!opened.other_kind.empty())
      error = file.string() + ": is " + std::string(opened.other_kind) + "; not read";
    else if (opened.error != ENOENT)
      error = file.string() + ": cannot open: " + unix_file::error_text(opened.error);
    return std::nullopt;
  }
  std::string text(max_list_bytes + 1, '\0');
  const ssize_t got = unix_file::read_at(opened.fd.get(), text.data(), text.size(), 0);
  if (got < 0) {
    error = file.string() + ": cannot read: " + unix_file::error_text(errno);
    return std::nullopt;
  }
  if (static_cast<std::size_t>(got) > max_list_bytes) {
    error = file.string() + ": longer than a class list can be (" + std::to_string(max_list_bytes) +
            " bytes); not read";
    return std::nullopt;
  }
  text.resize(static_cast<std::size_t>(got));
  return read_class_list_text(text);
}

std::string write_class_list(const std::filesystem::path& file, const ClassList& list) {
  if (const auto faults = class_list_faults(list); !faults.empty())
    return file.string() + ": not written: " + faults.front().text;
  const std::string text = class_list_text(list);
  // A list that no reader would take would leave the launcher with no list at all.
  if (text.size() > max_list_bytes)
    return file.string() + ": not written: " + std::to_string(list.students.size()) +
           " students make it longer than a class list can be (" + std::to_string(max_list_bytes) +
           " bytes)";
  return replace_file_whole(file, text, list_mode(file));
}

}  // namespace drillkit
