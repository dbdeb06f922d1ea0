/*
 * Gathers the school server's address, class code and certificate setting, and judges whether the
 * address may be used. An option that is given and not empty wins over the user's settings; the
 * certificate setting comes from the settings alone. The address check lowers the text, splits off
 * the scheme and host, and returns an empty string for an acceptable address or a message for the
 * user. Plain http passes for loopback hosts only.
 */
#include "drillkit/school_server_setting.h"

#include <algorithm>
#include <cctype>


namespace drillkit {
namespace {

std::string first_setting(const std::optional<std::string>& option, std::string_view key,
                          const UserSettings& settings) {
  // An option given as empty text counts as not given, so the setting still applies.
  if (option && !option->empty()) return *option;
  if (auto setting = user_setting(settings, key)) return setting->value;
  return {};
}

std::string lower_case(std::string_view text) {
  std::string lower(text);
  // The parameter is unsigned because std::tolower is undefined for negative values, which a plain
  // char may hold beyond ASCII.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// The host of an address "scheme://host[:port][/...]", without user information; brackets
// stay around an IPv6 address.
std::string_view address_host(std::string_view rest) {
  // The path, query and fragment go first, so that an @ or a colon inside them is not taken for
  // part of the host.
  rest = rest.substr(0, rest.find_first_of("/?#"));
  if (const auto at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
  // The colons inside an IPv6 address are not port marks, so the closing bracket ends the host.
  // Without one, npos + 1 wraps to 0 and the host comes out empty, which is reported as missing.
  if (rest.starts_with('[')) return rest.substr(0, rest.find(']') + 1);
  return rest.substr(0, rest.find(':'));
}

// 127.0.0.0/8 written as four decimal parts, so that a name such as 127.0.0.1.example.org
// (anybody's host) is not taken for this machine.
bool is_loopback_ipv4(std::string_view host) {
  int parts = 0;
  for (std::size_t start = 0; start <= host.size(); ++parts) {
    const std::size_t end = std::min(host.find('.', start), host.size());
    const std::string_view part = host.substr(start, end - start);
    // The length and digit tests come before std::stoi, which would otherwise throw on letters or
    // a huge number. A trailing dot leaves an empty last part and fails.
    if (part.empty() || part.size() > 3 ||
        !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
        std::stoi(std::string(part)) > 255 || (parts == 0 && part != "127"))
      return false;
    start = end + 1;
  }
  return parts == 4;
}

bool is_loopback_host(std::string_view host) {
  return host == "localhost" || host == "[::1]" || is_loopback_ipv4(host);
}

}  // namespace

SchoolServerSetting school_server_setting(const SchoolServerOptions& options,
                                          const UserSettings& settings) {
  return {first_setting(options.address, "history_server", settings),
          first_setting(options.class_code, "class_code", settings),
          first_setting(std::nullopt, "history_server_ca", settings)};
}

std::string school_server_address_fault(std::string_view address) {
  const std::string lower = lower_case(address);
  const auto scheme_end = lower.find("://");
  if (scheme_end == std::string::npos) {
    // No scheme but an equals sign is taken for the key=value form of a connection string, which
    // earns a message telling how to change it.
    if (lower.find('=') != std::string::npos)
      return "history_server is a database connection string; the tutors now send to the "
             "school server: set history_server = https://<server>/ and class_code = <code>";
    return "history_server must be an address such as https://school.example/";
  }
  const std::string scheme = lower.substr(0, scheme_end);
  const std::string_view host = address_host(std::string_view(lower).substr(scheme_end + 3));
  if (host.empty()) return "history_server names no host";
  if (scheme == "https") return {};
  if (scheme == "http" && is_loopback_host(host)) return {};
  if (scheme == "http")
    return "history_server must use https:// (plain http:// only to this machine itself): "
           "the device's token and the answers travel in it";
  return "history_server must be an https:// address";
}

std::string normalized_class_code(std::string_view code) {
  // Drops hyphens and white space and raises letters, so "ab-12 c" and "AB12C" become the same
  // code.
  std::string normal;
  for (const unsigned char c : code)
    if (c != '-' && !std::isspace(c)) normal += static_cast<char>(std::toupper(c));
  return normal;
}

}  // namespace drillkit
