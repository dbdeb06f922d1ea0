#pragma once
// The keys of --keys-file: typed as if they came after --keys.

#include <optional>
#include <string>

namespace drillkit {

// The keys text of FILE, a regular file, or of standard input for "-", with the line ends
// taken out and an editor's byte order mark at the start left out; nullopt with `error` set
// when it cannot be read, is another kind of file, is larger than 1 MiB or is not UTF-8. A keys
// file that a hand-over passed on (one of this run's private files) is removed once read.
std::optional<std::string> read_keys_file(const std::string& file, std::string& error);

}  // namespace drillkit
