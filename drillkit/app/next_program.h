#pragma once
// Starting the next program of the chain: the one place that knows how one program of the
// suite gives way to another. The two functions are chosen at link time: the desktop build
// links desktop/next_program.cpp, which starts the programs from the folder of the running
// executable (never through PATH or the current folder, which in a classroom may be shared
// and writable) in place of this process.
//
// A browser build links all the programs into one image and supplies its own definitions:
//   - program_available(name): whether a program of that name is linked into the image;
//   - start_program(name, called_as, args): keep them and return no error; this program's
//     main then returns (after writing its outputs), and the page's loop runs the named
//     program's main in the same process with `called_as` as argv[0] and `args` after it,
//     exactly the command line the desktop would have passed to execv. The exit status of
//     the chain is that of its last main. It returns an error only for an unknown name.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace drillkit {

// Whether the program of that name can be started (the launcher asks before offering it).
bool program_available(std::string_view name);

// Starts the program of that name with the arguments, and with `called_as` as its argv[0]:
// the name the chain was started as, which every program of it speaks as. On the desktop it
// returns only when the program could not be started, with the reason; a build that runs the
// next program after this one's main has returned gives std::nullopt once it has taken the
// request.
std::optional<std::string> start_program(std::string_view name, std::string_view called_as,
                                         const std::vector<std::string>& args);

}  // namespace drillkit
