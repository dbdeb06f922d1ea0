#pragma once
// Helpers for the file tests: class-file records and students, a folder's entries, and running a
// piece of a test in a child process (for locks, limits and crashes).

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "drillkit/handover.h"

namespace drillkit::testing {

// A record as the class file holds it: names blank-filled to 15 and 7, then the 32 digits.
inline std::string stored(std::string last, std::string first, const std::string& scores) {
  last.resize(15, ' ');
  first.resize(7, ' ');
  return last + first + scores;
}

inline HandOver student(std::string last, std::string first) {
  HandOver record;
  record.last_name = std::move(last);
  record.first_name = std::move(first);
  return record;
}

// The names of the entries of a folder, sorted.
inline std::vector<std::string> folder_entries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Runs `body` in a forked child and returns its exit status (-1 when it did not exit).
inline int run_in_child(const std::function<int()>& body) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(body());
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace drillkit::testing
