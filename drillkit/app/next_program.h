#pragma once
// Replacing this process by the next program of the chain.

#include <string>
#include <vector>

namespace drillkit {

// Starts the program of that name from this executable's folder with the arguments, in
// place of this process. Returns only when it cannot be started, with the reason.
std::string replace_process(const std::string& program, const std::vector<std::string>& args);

}  // namespace drillkit
