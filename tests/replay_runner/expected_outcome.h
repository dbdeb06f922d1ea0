#pragma once
// The expected outcome of a case, kept as plain files beside its case.json.

#include <filesystem>

#include "replay_case.h"

namespace replay {

// Throws BadCase when the expected files are missing or malformed.
ReplayOutcome read_expected_outcome(const std::filesystem::path& folder);
// Replaces the expected files with `outcome`.
void write_expected_outcome(const std::filesystem::path& folder, const ReplayOutcome& outcome);

}  // namespace replay
