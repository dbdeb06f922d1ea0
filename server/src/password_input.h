#pragma once
// A teacher's password as an administrator gives it to --add-teacher: typed at the terminal
// without echo (twice, to catch a typing slip), or one line on standard input when that is no
// terminal (a script's pipe). Never an option, so that it shows in no process list.

#include <optional>
#include <string>

namespace school_server {

// nullopt with `error` set when no password was given, or the two typed differ.
std::optional<std::string> read_new_password(std::string& error);

}  // namespace school_server
