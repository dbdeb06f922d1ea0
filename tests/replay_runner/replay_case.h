#pragma once
// One case of the replay corpus: a headless run of a built program and what it left behind.

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace replay {

// A case folder that cannot be read as a case.
class BadCase : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ReplayCase {
  std::string name;  // the folder's name
  std::filesystem::path folder;
  std::string program;
  std::vector<std::string> arguments;  // besides the ones every case gets
  std::optional<std::string> keys;
  std::optional<std::filesystem::path> keys_file;  // inside the case folder
  std::string clock;  // the --clock argument, as case.json writes the number
  std::optional<std::filesystem::path> class_file_before;  // inside the case folder
  std::optional<std::filesystem::path> class_list_before;  // the same for CLASSLIST.CSV
};

// What a run leaves behind, both as recorded in the corpus and as seen in a replay.
struct ReplayOutcome {
  int exit_status = -1;
  std::string events;
  std::string screen_text;
  std::string screen_raw_hash;            // hash_text of the raw screen's bytes
  std::optional<std::string> class_file;  // STUDENTS.DAT's bytes; none when no file was left
};

// Reads the case in `folder`. Throws BadCase.
ReplayCase load_replay_case(const std::filesystem::path& folder);

// The case folders under `corpus`, in name order. Throws BadCase for a folder whose name cannot
// name a test (only letters, digits and underscores may).
std::vector<std::filesystem::path> replay_case_folders(const std::filesystem::path& corpus);

// Runs the case's program from `bin` in `scratch`, an empty folder that receives only the class
// file, the class list and the keys file before the run, and collects the outcome; the run's files
// stay there. Throws BadCase when `bin` holds no such program.
ReplayOutcome run_replay_case(const ReplayCase& replay_case, const std::filesystem::path& bin,
                              const std::filesystem::path& scratch);

}  // namespace replay
