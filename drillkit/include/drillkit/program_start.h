#pragma once
// Programs start each other only from the folder of the running executable, never through
// PATH or the current folder, which in a classroom may be shared and writable.

#include <filesystem>
#include <string_view>

namespace drillkit {

std::filesystem::path program_path(std::string_view name);
bool program_available(std::string_view name);

}  // namespace drillkit
