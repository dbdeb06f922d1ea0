#pragma once
// The student's names from their login: with the setting `names_from_login = yes`, a lab where
// every student has an account of their own lets the launcher take the names from the account,
// so that a student cannot record under another's name.

#include <optional>
#include <string>
#include <string_view>

#include "drillkit/class_folder.h"

namespace drillkit {

struct LoginNames {
  std::string first_name;  // UTF-8
  std::string last_name;
  bool operator==(const LoginNames&) const = default;
};

// Whether the settings turn it on ("yes", "true", "on" or "1", in any case). Only the system's
// drilltutors.conf counts: a student may write their own settings file, and must not be able
// to turn it off there.
bool names_from_login_setting(const UserSettings& settings);

// A full name split into first and last: the last word is the last name, the words before it
// the first name ("Ann Marie Lee" is Ann Marie, Lee). A name of one word is a first name; no
// name at all gives the login name as the first name.
LoginNames names_from_full_name(std::string_view full_name, std::string_view login);

// The names of the account this process runs as: the full name of the password database (the
// first comma-separated part of its comment field), split as above. Nothing when the account
// is not in the database.
std::optional<LoginNames> login_names();

}  // namespace drillkit
