/*
 * Builds the server's settings in layers: the defaults, then the file's values, then the command
 * line. Reader looks up each key and leaves the target as it was when nothing is set. Faults in
 * the address or the certificate pair return at once, while those in flags and numbers collect in
 * Reader's `error`, which is tested once after all are read. The rule on plain HTTP comes last, as
 * it needs the final address, certificate and flag.
 */
#include "server_settings.h"

#include <boost/asio/ip/address.hpp>
#include <charconv>

#include "drillkit/class_folder.h"

namespace school_server {
namespace {

struct Reader {
  // A reference, so the file's text has to outlive the Reader.
  const std::optional<std::string>& text;
  std::string error;

  std::optional<std::string> value(const char* key) const {
    return text ? drillkit::setting_value(*text, key) : std::nullopt;
  }
  template <class Number>
  void number(const char* key, Number& into, Number least, Number most) {
    const auto found = value(key);
    // After a fault, later numbers are skipped, so the first message is kept.
    if (!found || !error.empty()) return;
    long long parsed = 0;
    const auto [end, fault] = std::from_chars(found->data(), found->data() + found->size(), parsed);
    // The whole value has to be a number: "64k" stops at the k and is refused. The range is
    // compared as long long before the cast, so -1 cannot turn into a huge unsigned size.
    if (fault != std::errc{} || end != found->data() + found->size() ||
        parsed < static_cast<long long>(least) || parsed > static_cast<long long>(most)) {
      error = std::string(key) + " = " + *found + ": not a whole number from " +
              std::to_string(least) + " to " + std::to_string(most);
      return;
    }
    into = static_cast<Number>(parsed);
  }
  void seconds(const char* key, std::chrono::seconds& into) {
    // Starts from the present value, so a missing or faulty key writes the same time back. The
    // range is one second to one day.
    long long count = into.count();
    number<long long>(key, count, 1, 86400);
    into = std::chrono::seconds(count);
  }
  void text_value(const char* key, const std::optional<std::string>& option,
                  std::string& into) const {
    // An option that is given but empty still overrides the file; an empty `site`, for instance,
    // ends as no site folder.
    if (option)
      into = *option;
    else if (const auto found = value(key))
      into = *found;
  }
  void flag(const char* key, bool option, bool& into) {
    // The option can only switch the flag on. Without it the file decides, so no command line
    // turns off a "yes" in the file.
    if (option) {
      into = true;
      return;
    }
    const auto found = value(key);
    if (!found) return;
    if (*found == "yes" || *found == "true")
      into = true;
    else if (*found == "no" || *found == "false")
      into = false;
    else
      error = std::string(key) + " = " + *found + ": not yes or no";
  }
};

// "127.0.0.1:8443", "[::1]:8443", "0.0.0.0:0" (0: a port the system picks).
bool parse_listen(const std::string& listen, std::string& address, unsigned short& port) {
  // The last colon is the one before the port, since IPv6 addresses hold colons themselves:
  // "[::1]:8443" splits into "[::1]" and "8443", and the brackets are then removed.
  const std::size_t colon = listen.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  std::string host = listen.substr(0, colon);
  if (host.size() > 2 && host.front() == '[' && host.back() == ']')
    host = host.substr(1, host.size() - 2);
  boost::system::error_code error;
  // Takes only a literal address and looks up no names, so "localhost:8443" is refused.
  boost::asio::ip::make_address(host, error);
  if (error) return false;
  unsigned long parsed = 0;
  const std::string digits = listen.substr(colon + 1);
  const auto [end, fault] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
  if (fault != std::errc{} || end != digits.data() + digits.size() || digits.empty() ||
      parsed > 65535)
    return false;
  // Written only once both parts are good, so a failed call leaves the caller's values alone.
  address = host;
  port = static_cast<unsigned short>(parsed);
  return true;
}

}  // namespace

SettingsReading read_server_settings(const std::optional<std::string>& config_text,
                                     const SettingOptions& options,
                                     const ServerSettings& defaults) {
  ServerSettings settings = defaults;
  Reader reader{config_text, ""};
  // The default goes through the same parser as a typed value. An IPv6 default works without
  // brackets, as "::1:8443" still splits at its last colon.
  std::string listen = settings.http.address + ":" + std::to_string(settings.http.port);
  reader.text_value("listen", options.listen, listen);
  if (!parse_listen(listen, settings.http.address, settings.http.port))
    return {std::nullopt, "listen = " + listen + ": not ADDRESS:PORT (an IP address)"};
  std::string certificate, private_key;
  reader.text_value("certificate", options.certificate, certificate);
  reader.text_value("private_key", options.private_key, private_key);
  if (certificate.empty() != private_key.empty())
    return {std::nullopt, "a certificate needs its private key, and a key its certificate"};
  if (!certificate.empty()) settings.http.tls = TlsFiles{certificate, private_key};
  reader.text_value("store", options.store, settings.store);
  std::string site = settings.http.site ? settings.http.site->string() : "";
  reader.text_value("site", options.site, site);
  settings.http.site = site.empty() ? std::nullopt : std::optional<std::filesystem::path>(site);
  reader.text_value("public_url", options.public_url, settings.api.public_url);
  reader.flag("allow_plain_http", options.allow_plain_http, settings.allow_plain_http);
  reader.number<std::size_t>("threads", settings.http.io_threads, 1, 64);
  reader.number<std::size_t>("workers", settings.http.workers, 1, 256);
  reader.number<std::size_t>("max_connections", settings.http.max_connections, 1, 1000000);
  reader.number<std::size_t>("max_body_bytes", settings.api.limits.body_bytes, 1024, 64 << 20);
  reader.number<std::size_t>("max_batch", settings.api.limits.batch_items, 1, 100000);
  reader.number<std::size_t>("max_line_bytes", settings.api.limits.line_bytes, 256, 1 << 20);
  reader.seconds("header_timeout_s", settings.http.header_timeout);
  reader.seconds("body_timeout_s", settings.http.body_timeout);
  reader.seconds("idle_timeout_s", settings.http.idle_timeout);
  // Has to come after the last read; until here a faulty value has only been noted.
  if (!reader.error.empty()) return {std::nullopt, reader.error};
  // Copied after the file is read, so that the HTTP side and the API share one limit.
  settings.http.body_bytes = settings.api.limits.body_bytes;
  // Plain HTTP carries the session cookies and device tokens in the clear: only on this
  // machine (behind a reverse proxy that does TLS), unless the administrator says otherwise.
  const bool loopback = boost::asio::ip::make_address(settings.http.address).is_loopback();
  if (!settings.http.tls && !loopback && !settings.allow_plain_http)
    return {std::nullopt, "listen = " + listen +
                              ": plain HTTP only on a loopback address (127.0.0.1, ::1); give a "
                              "certificate and key for HTTPS, or allow_plain_http"};
  return {settings, ""};
}

}  // namespace school_server
