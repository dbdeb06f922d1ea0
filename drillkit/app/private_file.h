#pragma once
// The files a run makes for itself: the hand-over record of a run started without
// --handover, and the keys not read yet that a hand-over passes on to the next program.
// Each is unique and made by this user only (mode 0600, never an existing file), in the
// user's private runtime folder when there is one, so that two students in one class folder
// cannot clobber each other's files and nobody can plant one. The chain removes them: the
// record when it ends, the keys as soon as the next program has read them.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace drillkit {

enum class PrivateFile { handover, keys };

// The folders tried, in order: $XDG_RUNTIME_DIR when it is set, then the temporary folder.
std::vector<std::filesystem::path> private_folders();

struct MadeFile {
  std::filesystem::path path;  // empty when no folder would take the file
  std::string error;           // then: why, folder by folder
};

// Writes the file's content; returns an empty text, or why it could not be written whole.
using FileFiller = std::function<std::string(const std::filesystem::path&)>;

// Makes a new file of that kind in the first folder where `fill` writes it whole. A file
// that was made but not filled is removed before the next folder is tried, so a failure
// leaves nothing behind.
MadeFile make_private_file(PrivateFile kind, const FileFiller& fill);

// Whether the file is one that make_private_file made (by its folder and name).
bool is_private_file(PrivateFile kind, const std::filesystem::path& file);

}  // namespace drillkit
