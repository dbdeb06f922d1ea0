#pragma once
// Runs a built program as a test's child process, with no shell in between, and keeps what it
// wrote to its standard output and error.

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace drillkit_testing {

struct ProgramCall {
  std::filesystem::path program{};
  std::vector<std::string> arguments{};
  std::filesystem::path folder{};  // the working folder; empty: the test's own
  // Set on top of the test's environment, in which the class folder is the working folder.
  std::vector<std::pair<std::string, std::string>> environment{};
  // What the program reads on its standard input (a pipe, closed after it; a few kilobytes at
  // most); none: the test's own standard input.
  std::optional<std::string> input{};
};

struct ProgramOutput {
  int status = -1;  // the exit status; -1 when the program did not start or did not exit
  std::string out;
  std::string err;
};

// Runs the program and waits for it to end.
ProgramOutput run_built_program(const ProgramCall& call);

struct GeneratedFile {
  int status = -1;
  std::string text;  // what the generator wrote; empty when it wrote nothing
};

// Runs a generator that takes the file to write as its one argument, writing into a scratch
// folder, and reads what it wrote.
GeneratedFile run_generator(const std::filesystem::path& generator);

}  // namespace drillkit_testing
