#pragma once
// The server's settings: /etc/drilltutors/server.conf (`key = value` lines, read by the same
// reader as the tutors' drilltutors.conf), each overridden by its command-line option.

#include <optional>
#include <string>

#include "api.h"
#include "http_server.h"

namespace school_server {

struct ServerSettings {
  HttpSettings http;
  ApiSettings api;
  std::string store;
  bool allow_plain_http = false;
};

// What the command line sets; nullopt leaves the file's value (or the default).
struct SettingOptions {
  std::optional<std::string> listen;
  std::optional<std::string> certificate;
  std::optional<std::string> private_key;
  std::optional<std::string> store;
  std::optional<std::string> site;
  std::optional<std::string> public_url;
  bool allow_plain_http = false;
};

struct SettingsReading {
  std::optional<ServerSettings> settings;
  std::string error;  // when there are none: which setting is wrong and why
};

// `config_text`: the settings file's text (nullopt when there is none); `defaults` holds the
// built-in store and site folders.
SettingsReading read_server_settings(const std::optional<std::string>& config_text,
                                     const SettingOptions& options, const ServerSettings& defaults);

}  // namespace school_server
