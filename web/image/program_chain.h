#pragma once
// The programs of the suite, linked into one image for the browser, run one after another
// in the same process: where the desktop replaces the process by the next program, a
// program here leaves a start request and returns, and the chain runs the next one.

#include <string>
#include <vector>

namespace drillkit {

// Runs the program of that name with the arguments (after argv[0]), then every program
// that it and its successors ask to start; returns the exit status of the last one.
// An unknown first name gives a one-line message on stderr and status 2.
int run_program_chain(const std::string& program, std::vector<std::string> args);

}  // namespace drillkit
