#pragma once
// The programs find each other, and the window module, only in the folder of the running
// executable, never through PATH or the current folder, which in a classroom may be shared and
// writable.

#include <filesystem>
#include <string_view>

namespace drillkit {

// The file of that name in the running executable's folder; empty when that folder is unknown.
std::filesystem::path beside_this_program(std::string_view name);

}  // namespace drillkit
