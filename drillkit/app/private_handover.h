#pragma once
// The hand-over file of a run started without --handover: unique, made by this user only
// (mode 0600, never an existing file), in the user's private runtime folder when there is
// one, so that two students in one class folder cannot clobber each other's record and
// nobody can plant one. The chain removes it when it ends.

#include <filesystem>

namespace drillkit {

// A new empty file; an empty path when none can be made.
std::filesystem::path make_private_handover_file();
// Whether the file is one that make_private_handover_file made (by its folder and name).
bool is_private_handover_file(const std::filesystem::path& file);

}  // namespace drillkit
