#pragma once
// A password typed at the terminal without echo, or one line read from standard input when
// that is not a terminal (a script's pipe): never an option, which others could read.

#include <optional>
#include <string>

namespace students {

// The password after `prompt` (said on stderr at a terminal); nullopt when none could be read.
std::optional<std::string> read_password(const std::string& prompt);

}  // namespace students
