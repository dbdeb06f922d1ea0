#pragma once
// A file written whole from bytes in memory: the programs' output files (screens, the keys
// passed on, the class report) and the browser's merged history.

#include <filesystem>
#include <string>
#include <string_view>

namespace drillkit {

// Replaces the file's contents by `bytes` (making it if missing). Empty when every byte was
// written and the file closed, else the system's reason: a full disk may show only at the
// close, so the close counts too.
std::string write_whole_file(const std::filesystem::path& file, std::string_view bytes);

}  // namespace drillkit
