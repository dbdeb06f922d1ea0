#pragma once
// The command line of drilltutors-admin, as plain values. Its options are defined in one unit
// of their own, the only one of the program that sees the command-line library.

#include <optional>
#include <string>

#include "new_class.h"

namespace admin {

// Parses argv into `request` (`new-class NAME [--group GROUP] [--folder DIR] [--root DIR]`,
// the defaults filled in); returns the exit status when the program must end at once
// (--help, --version: 0, on stdout; a bad command line: 2, with the message on stderr).
std::optional<int> parse_admin_options(int argc, char** argv, const std::string& program,
                                       NewClass& request);

}  // namespace admin
