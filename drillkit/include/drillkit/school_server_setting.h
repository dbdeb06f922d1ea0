#pragma once
// Which school server a device sends its answers to, and as which class: the settings
// `history_server`, `class_code` and `history_server_ca`, read like the class folder (the
// option, else the user's and then the system's drilltutors.conf). Plain text, no network,
// so that every build has it.

#include <optional>
#include <string>
#include <string_view>

#include "drillkit/class_folder.h"

namespace drillkit {

struct SchoolServerSetting {
  std::string address;     // "https://school.example/"; empty: the device sends nowhere
  std::string class_code;  // the class the device joins, as the teacher gave it
  std::string ca_file;     // the school's own certificate authority; empty: the system's
};

// The options given on the command line (nullopt: not given).
struct SchoolServerOptions {
  std::optional<std::string> address;
  std::optional<std::string> class_code;
};

// Each setting from the option, else the user's settings (the files and sections the class
// folder setting is read from).
SchoolServerSetting school_server_setting(const SchoolServerOptions& options,
                                          const UserSettings& settings);

// Why the address cannot be sent to, or empty. The device token and the answers travel in
// it, so it must be HTTPS; plain HTTP only to this machine itself (a server behind a proxy
// here, or a test's). A connection string of the database the tutors once wrote to directly
// is named as such.
std::string school_server_address_fault(std::string_view address);

// The class code as the server compares it: the dash, blanks and the case do not matter.
std::string normalized_class_code(std::string_view code);

}  // namespace drillkit
