#pragma once
// A file replaced whole: the new bytes go to a temporary file in the same folder, which is
// synced, given its mode and renamed over the old file, and the folder is synced; so a crash
// at any moment leaves either the old file or the new one, never a part of either. For the
// files that are rewritten rather than appended: the hand-over record and the class list.

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace drillkit {

// Replaces (or makes) the file. The temporary file is named `.NAME.XXXXXX` and is removed
// when anything fails. Empty on success, else "<file>: <what failed>: <reason>", with errno
// left as the reason.
std::string replace_file_whole(const std::filesystem::path& file, std::string_view bytes,
                               mode_t mode);

}  // namespace drillkit
