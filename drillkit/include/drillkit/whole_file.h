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

// For the files that go on along the chain of programs (the hand-over record, the keys passed
// on), so that a program that could start can always hand on:
// Takes room for the file's first `bytes` bytes without changing its length, so that writing
// them later cannot fail for want of room (a file system that cannot reserve room passes).
// Empty on success, else the system's reason.
std::string keep_file_room(const std::filesystem::path& file, std::size_t bytes);
// Writes `bytes` as the file's contents over what it holds, in place: only what goes beyond
// the file's room needs more, and it is taken before an old byte changes, so that a full disk
// leaves the old contents as they were. The file must be a regular file (never followed
// through a link). Empty on success, else the system's reason.
std::string write_file_in_place(const std::filesystem::path& file, std::string_view bytes);

}  // namespace drillkit
