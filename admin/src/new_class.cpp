/*
 * Sets up a class folder and points the settings file at it. make_new_class looks up the group,
 * makes or takes over the folder, changes its group, mode and default ACL through one open
 * descriptor, and at last rewrites the settings, so these never name a folder that could not be
 * prepared. Each step adds a line to the Outcome; the first fault ends the work and keeps the
 * lines so far. Only a failed ACL is reported without stopping.
 */
#include "new_class.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/acl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <system_error>

#include "drillkit/class_folder.h"
#include "drillkit/whole_file.h"

namespace admin {
namespace {

// The mode the folder gets: set-group-ID, and everything for the owner and the group.
constexpr mode_t class_folder_mode = S_ISGID | S_IRWXU | S_IRWXG;
// New files' group may read and write them; other users may not, as the class file holds the
// students' names and results.
constexpr const char* default_acl = "u::rwx,g::rwx,o::---";

// getgrnam_r returns its error number instead of setting errno. ERANGE means that the entry did
// not fit, so the buffer doubles (4096, 8192, and so on) until it does. An unknown group gives no
// error but leaves `found` null.
std::optional<gid_t> group_id(const std::string& group) {
  std::vector<char> buffer(4096);
  struct group entry {};
  struct group* found = nullptr;
  int error = 0;
  while ((error = ::getgrnam_r(group.c_str(), &entry, buffer.data(), buffer.size(), &found)) ==
         ERANGE)
    buffer.resize(buffer.size() * 2);
  if (error != 0 || found == nullptr) return std::nullopt;
  return found->gr_gid;
}

// The leading slash has to go, because joining an absolute path with / would discard the root:
// /mnt/image and /srv/c give /mnt/image/srv/c.
std::filesystem::path under_root(const std::filesystem::path& root,
                                 const std::filesystem::path& path) {
  return root / path.relative_path();
}

// Owns the descriptor and closes it on every return path. Copying is deleted, since two owners
// would close the same number twice; a failed open (-1) is held but not closed.
struct FileDescriptor {
  explicit FileDescriptor(int opened) : fd(opened) {}
  ~FileDescriptor() {
    if (fd >= 0) ::close(fd);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int fd;
};

// Reads errno, so it has to run before another call can change it.
std::string system_fault(const std::string& what) {
  return what + ": " + std::strerror(errno);
}

// Sets the folder's default ACL through its open descriptor, so that a folder swapped for a
// link in the meantime is not the one changed. Empty when set, else why not.
std::string set_default_acl(int folder_fd) {
  std::unique_ptr<void, int (*)(void*)> acl(acl_from_text(default_acl), acl_free);
  if (!acl) return std::strerror(errno);
  // acl_set_fd sets only the access ACL, so the default one has to go through a path; this one
  // leads to the folder already open.
  const std::string path = "/proc/self/fd/" + std::to_string(folder_fd);
  if (acl_set_file(path.c_str(), ACL_TYPE_DEFAULT, static_cast<acl_t>(acl.get())) != 0)
    return std::strerror(errno);
  return {};
}

// Replaces the settings file by its new text in one step: the lab's other settings are never
// half written, whatever happens meanwhile.
std::string write_settings(const std::filesystem::path& file, const std::string& text) {
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  if (error) return file.parent_path().string() + ": " + error.message();
  // The new text lies beside the old file, because rename can replace a file in one step only
  // within one file system.
  const std::filesystem::path written = file.string() + ".new";
  if (std::string fault = drillkit::write_whole_file(written, text); !fault.empty())
    return written.string() + ": " + fault;
  // The mode is set before the rename, so the file never appears under its real name with rights
  // cut down by the administrator's umask.
  if (::chmod(written.c_str(), 0644) != 0 || ::rename(written.c_str(), file.c_str()) != 0) {
    // The fault's text is taken before the clean-up, which may change errno.
    std::string fault = system_fault(file.string());
    std::filesystem::remove(written, error);
    return fault;
  }
  return {};
}

}  // namespace

std::string name_fault(const std::string& name) {
  if (name.empty()) return "is empty";
  // A leading dash would be read as an option in commands such as the groupadd line that a fault
  // suggests.
  if (name.front() == '-') return "may not start with -";
  for (const char c : name) {
    // Plain character ranges keep the answer independent of the locale; the bytes of an accented
    // UTF-8 letter are refused.
    const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                         (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
    if (!allowed) return "may hold only letters, digits, _ - and .";
  }
  return {};
}

Outcome make_new_class(const NewClass& request, const std::filesystem::path& settings_file) {
  Outcome outcome;
  // Returns a copy of the outcome, with the lines of the steps already done.
  auto fail = [&](std::string fault) {
    outcome.fault = std::move(fault);
    return outcome;
  };
  // The group is looked up first, so that a missing one leaves the disk untouched.
  const auto gid = group_id(request.group);
  if (!gid)
    return fail("there is no group " + request.group + ": make it first (groupadd " +
                request.group + ") and add the students to it");

  const std::filesystem::path folder = under_root(request.root, request.folder);
  std::error_code error;
  std::filesystem::create_directories(folder.parent_path(), error);
  if (error) return fail(folder.parent_path().string() + ": " + error.message());
  // Mode 0700 keeps others out until the group and the final mode are set. A folder already there
  // is taken over, and `made` only chooses the wording.
  const bool made = ::mkdir(folder.c_str(), 0700) == 0;
  if (!made && errno != EEXIST) return fail(system_fault(folder.string()));
  // O_NOFOLLOW refuses a link in the last part of the path and O_DIRECTORY a plain file. The
  // changes below use this descriptor, so they reach the folder that was checked even if the name
  // is swapped.
  const FileDescriptor fd{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)};
  if (fd.fd < 0)
    return fail(errno == ELOOP || errno == ENOTDIR
                    ? folder.string() + " is there and is not a folder (or is a link); not changed"
                    : system_fault(folder.string()));
  // A user ID of -1 leaves the owner as it is. The group changes before the mode opens up; in the
  // other order the old group could write here for a moment.
  if (::fchown(fd.fd, static_cast<uid_t>(-1), *gid) != 0)
    return fail(system_fault(folder.string() + ": cannot give it to the group " + request.group));
  if (::fchmod(fd.fd, class_folder_mode) != 0) return fail(system_fault(folder.string()));
  outcome.done.push_back((made ? "made " : "took the existing ") + folder.string() +
                         " for the group " + request.group +
                         ", mode 2770: its members may write there, and new files take its "
                         "group");
  // Without the ACL the folder still works under a umask of 002, which turns 0666 into 0664, so a
  // failure becomes advice and not a fault.
  if (const std::string fault = set_default_acl(fd.fd); fault.empty())
    outcome.done.push_back(std::string("set its default ACL ") + default_acl +
                           ": new files are group-writable whatever a umask says");
  else
    outcome.done.push_back("set no default ACL (" + fault +
                           "): give the students a umask of 002 instead");

  const std::filesystem::path settings = under_root(request.root, settings_file);
  std::string text;
  // With no settings file yet, the text stays empty and a new file is started.
  if (std::ifstream in{settings, std::ios::binary}) {
    std::ostringstream read;
    read << in.rdbuf();
    text = read.str();
  }
  // The setting holds the folder without the root, since a prepared image will see it as /srv/...
  // once it runs.
  text = drillkit::with_group_setting(text, request.group, "class_folder", request.folder.string(),
                                      "The class " + request.name + ".");
  if (std::string fault = write_settings(settings, text); !fault.empty()) return fail(fault);
  outcome.done.push_back("set class_folder = " + request.folder.string() + " for the group " +
                         request.group + " in " + settings.string());
  return outcome;
}

}  // namespace admin
