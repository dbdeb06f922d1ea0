#pragma once
// Runs a built program with arguments (no shell) and waits for it.

#include <string>
#include <vector>

namespace worth_test {

// The exit status, or -1 when the program could not be started or did not exit.
int run_command(const std::vector<std::string>& arguments);

}  // namespace worth_test
