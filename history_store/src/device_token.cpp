/*
 * Keeps a device token in a small JSON file together with the server and class code it was given
 * for. Reading yields a token only when both match, so a changed setting counts as having none.
 * Writing fills a temporary file and renames it over the old one, so a reader finds either the old
 * token or the new one, never half of it.
 */
#include "device_token.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "drillkit/json_text.h"
#include "drillkit/user_folders.h"
namespace history_store {
namespace {

std::string system_error(const char* what) {
  return std::string(what) + ": " + std::strerror(errno);
}

// The whole file, opened only as a regular file of this user's and never through a link.
std::optional<std::string> read_own_file(const std::filesystem::path& file) {
  // With O_NOFOLLOW the open fails when the file itself is a link.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  std::optional<std::string> text;
  // Checks the open descriptor rather than the path, so the file examined is the very one that is
  // read.
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid()) {
    // An empty file gives an empty string, while nullopt means that the file was not accepted.
    text.emplace();
    char chunk[4096];
    for (ssize_t got; (got = ::read(fd, chunk, sizeof chunk)) > 0;)
      text->append(chunk, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return text;
}

}  // namespace

std::filesystem::path device_token_file() {
  const std::filesystem::path state = drillkit::user_state_home();
  // An empty state folder is passed on as an empty path, which write_device_token refuses with a
  // message, instead of becoming a path relative to the current folder.
  return state.empty() ? state : state / "drilltutors" / "school-device.json";
}

std::optional<std::string> read_device_token(const std::filesystem::path& file,
                                             const std::string& server,
                                             const std::string& class_code) {
  const auto text = read_own_file(file);
  if (!text) return std::nullopt;
  const auto kept = drillkit::parsed_json(*text);
  if (!kept.is_object() || kept.value("server", "") != server ||
      kept.value("class_code", "") != class_code)
    return std::nullopt;
  const std::string token = kept.value("device_token", "");
  if (token.empty()) return std::nullopt;
  return token;
}

std::string write_device_token(const std::filesystem::path& file, const std::string& server,
                               const std::string& class_code, const std::string& token) {
  if (file.empty()) return "no state folder (neither XDG_STATE_HOME nor HOME is set)";
  if (const std::error_code error = drillkit::make_private_folder(file.parent_path()))
    return file.parent_path().string() + ": " + error.message();
  const std::string text =
      drillkit::json_text(
          {{"server", server}, {"class_code", class_code}, {"device_token", token}}) +
      "\n";
  // The temporary file lies beside the final one, because rename replaces a file in one step only
  // within the same file system.
  std::string temporary = file.string() + ".XXXXXX";
  // mkstemp makes the file with mode 0600, whatever the umask, and never an existing one.
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return system_error("cannot make the token file");
  // The data is flushed before the rename, so that a crash does not leave the final name on
  // unwritten contents.
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
                       ::fsync(fd) == 0;
  // The message is built before close, which could change errno.
  const std::string write_fault = written ? "" : system_error("cannot write the token file");
  ::close(fd);
  if (written && ::rename(temporary.c_str(), file.c_str()) == 0) return {};
  // When the write succeeded, the rename is what failed, and errno is read before unlink can
  // change it.
  const std::string fault =
      written ? system_error("cannot put the token file in place") : write_fault;
  ::unlink(temporary.c_str());
  return fault;
}

}  // namespace history_store
