#pragma once
// libX11 compiles the Compose table of the user's locale (the key sequences that type letters
// such as "ć": some 400 KB of text for a UTF-8 locale) whenever a program opens its input
// method, as SDL's video does when it starts on X: some 10 ms of every window's start. It keeps
// the compiled table, and reads it back in under a millisecond, only in a folder that exists
// and that $XCOMPOSECACHE names (or ~/.compose-cache), and never for root.

#include <sys/types.h>

#include <filesystem>

namespace drillkit {

// The folder where the programs keep that table for `user`: drilltutors/compose in the user's
// cache folder. Empty where it would serve nothing: for root, without an X display ($DISPLAY),
// when the user has chosen a folder ($XCOMPOSECACHE set) or has no home.
std::filesystem::path compose_cache_folder(uid_t user);

// Makes the folder (and any folder above it that is missing) for this user only, and names it
// in $XCOMPOSECACHE, which the programs this one starts inherit; false, with the variable left
// as it was, when the folder cannot be made: the table is then compiled at every start.
bool use_compose_cache(const std::filesystem::path& folder);

}  // namespace drillkit
