#pragma once
// The name a program speaks as in --help, --version and its messages: the name it was started
// as, so that the command on the path (drilltutors, drilltutors-students) says its own name
// and not that of the program file it leads to.

#include <string>
#include <string_view>

namespace drillkit {

// The last part of argv[0]; `fallback` when there is no argv[0] or it names nothing.
std::string started_name(int argc, char** argv, std::string_view fallback);

}  // namespace drillkit
