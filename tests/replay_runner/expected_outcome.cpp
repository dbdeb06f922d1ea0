/*
 * Keeps a replay's outcome as a short JSON summary with the longer texts in files of their own.
 * The summary also says whether the run left a class file, and reading goes by that flag and not
 * by what lies in the folder, so an empty class file stays distinct from none.
 */
#include "expected_outcome.h"

#include <nlohmann/json.hpp>

#include "drillkit_testing/files.h"

namespace replay {
namespace {

namespace fs = std::filesystem;
using drillkit_testing::read_file;
using drillkit_testing::write_file;

constexpr const char* summary_name = "expected.json";
constexpr const char* events_name = "events.log";
constexpr const char* screen_name = "screen.txt";
constexpr const char* class_file_name = "STUDENTS.DAT.after";

}  // namespace

ReplayOutcome read_expected_outcome(const fs::path& folder) {
  const std::string text = read_file(folder / summary_name);
  if (text.empty()) throw BadCase(folder.string() + ": no " + summary_name + " (run the update)");
  ReplayOutcome outcome;
  // Broken JSON, an absent key and a value of the wrong type all throw from the JSON library, and
  // leave here as a BadCase that names the summary file.
  try {
    const nlohmann::json json = nlohmann::json::parse(text);
    outcome.exit_status = json.at("exit_status").get<int>();
    outcome.screen_raw_hash = json.at("screen_raw_fnv1a_64").get<std::string>();
    if (json.at("class_file_after").get<bool>()) {
      if (!fs::exists(folder / class_file_name)) {
        throw BadCase(folder.string() + ": " + class_file_name + " is missing");
      }
      outcome.class_file = read_file(folder / class_file_name);
    }
  } catch (const nlohmann::json::exception& error) {
    throw BadCase(folder.string() + "/" + summary_name + ": " + error.what());
  }
  outcome.events = read_file(folder / events_name);
  outcome.screen_text = read_file(folder / screen_name);
  return outcome;
}

void write_expected_outcome(const fs::path& folder, const ReplayOutcome& outcome) {
  // The ordered variant keeps the keys in the order written here, so regenerated summaries differ
  // only where values changed.
  const nlohmann::ordered_json summary{{"exit_status", outcome.exit_status},
                                       {"screen_raw_fnv1a_64", outcome.screen_raw_hash},
                                       {"class_file_after", outcome.class_file.has_value()}};
  write_file(folder / summary_name, summary.dump(2) + "\n");
  write_file(folder / events_name, outcome.events);
  write_file(folder / screen_name, outcome.screen_text);
  if (outcome.class_file) {
    write_file(folder / class_file_name, *outcome.class_file);
  } else {
    // A class file from an earlier update must not linger once a case leaves none; removing one
    // that is not there is no error.
    fs::remove(folder / class_file_name);
  }
}

}  // namespace replay
