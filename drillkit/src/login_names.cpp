/*
 * Splits the running user's full name, as the password database holds it, into two names, and
 * reads the setting that asks for this. login_names looks the user up and leaves the splitting to
 * names_from_full_name, which falls back on the login when the full name is blank. login_names
 * does not look at the setting, so a caller has to ask names_from_login_setting itself.
 */
#include "drillkit/login_names.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <vector>

#include "trimmed_text.h"

namespace drillkit {
namespace {

constexpr std::string_view name_blanks = " \t";

}  // namespace

bool names_from_login_setting(const UserSettings& settings) {
  const auto setting = system_setting(settings, "names_from_login");
  if (!setting) return false;
  std::string lower = setting->value;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower == "yes" || lower == "true" || lower == "on" || lower == "1";
}

LoginNames names_from_full_name(std::string_view full_name, std::string_view login) {
  const std::string_view name = trimmed(full_name, name_blanks);
  if (name.empty()) return {std::string(login), {}};
  const std::size_t last_blank = name.find_last_of(" \t");
  if (last_blank == std::string_view::npos) return {std::string(name), {}};
  // "Anna Maria Berg" gives "Anna Maria" and "Berg"; the second trim drops further blanks before
  // the last word.
  return {std::string(trimmed(name.substr(0, last_blank), name_blanks)),
          std::string(name.substr(last_blank + 1))};
}

std::optional<LoginNames> login_names() {
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  // ERANGE means the entry did not fit: 16384 bytes become 32768, and so on.
  while (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE)
    buffer.resize(2 * buffer.size());
  if (found == nullptr) return std::nullopt;
  // This view points into buffer, so the names must be copied into strings before the function
  // returns.
  const std::string_view comment = found->pw_gecos != nullptr ? found->pw_gecos : "";
  return names_from_full_name(comment.substr(0, comment.find(',')), found->pw_name);
}

}  // namespace drillkit
