#pragma once
// Where a replay first departs from the corpus, said so that a reader sees what changed without
// opening the files.

#include <string>
#include <string_view>

#include "replay_case.h"

namespace replay {

// The first line that differs between two texts, as "<label> line N: expected "..", got ..";
// empty when the texts are equal.
std::string first_line_difference(std::string_view label, const std::string& expected,
                                  const std::string& actual);
// The first byte offset at which two files differ (a shorter file ends there); empty when
// they are equal.
std::string first_byte_difference(std::string_view label, const std::string& expected,
                                  const std::string& actual);
// One line for each part of the outcome that differs, in the order status, events, screen
// text, raw screen, class file; empty when the outcomes are equal.
std::string outcome_differences(const ReplayOutcome& expected, const ReplayOutcome& actual);

}  // namespace replay
