/*
 * Turns a folder of the replay corpus into a checked case, then runs that case's program headless
 * and gathers what it wrote. Listing the folders comes first, loading reads one folder's case.json
 * into a ReplayCase, and running trusts the fields that loading has filled in. The corpus folder
 * is only read: inputs are copied into the scratch folder, and the outcome is read back from
 * there. Faults found in the corpus or the bin folder are thrown as BadCase with a message naming
 * the case or its path.
 */
#include "replay_case.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "content_hash.h"
#include "drillkit_testing/files.h"
#include "drillkit_testing/program_run.h"

namespace replay {
namespace {

namespace fs = std::filesystem;
using drillkit_testing::read_file;

constexpr const char* class_file_name = "STUDENTS.DAT";

// A file named in case.json, which must lie in the case folder itself so that the corpus moves
// as one piece.
fs::path case_file(const fs::path& folder, const nlohmann::json& name) {
  const fs::path file = name.get<std::string>();
  // Any folder part is refused, so "../keys.txt" and "sub/keys.txt" both fail even where such a
  // file exists.
  if (file.has_parent_path() || file.empty() || !fs::is_regular_file(folder / file)) {
    throw BadCase(folder.string() + ": no file '" + file.string() + "' in the case folder");
  }
  return file;
}

bool names_a_test(const std::string& name) {
  // all_of is true for an empty range, hence the separate empty test. The cast matters because
  // isalnum is undefined for negative values, which a plain char can hold for non-ASCII bytes.
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
  });
}

}  // namespace

ReplayCase load_replay_case(const fs::path& folder) {
  const std::string text = read_file(folder / "case.json");
  // Empty text counts as no file, so a case.json of zero bytes gets this error and not a parse
  // error.
  if (text.empty()) throw BadCase(folder.string() + ": no case.json");
  ReplayCase replay_case;
  replay_case.name = folder.filename().string();
  replay_case.folder = folder;
  try {
    const nlohmann::json json = nlohmann::json::parse(text);
    replay_case.program = json.at("program").get<std::string>();
    const nlohmann::json& clock = json.at("clock");
    // Without this check a quoted clock would pass, and dump would keep its quotes in the
    // argument; the number 500 gives plain 500. BadCase is not a json exception, so it leaves the
    // try block unchanged.
    if (!clock.is_number()) throw BadCase(folder.string() + ": the clock must be a number");
    replay_case.clock = clock.dump();
    replay_case.arguments = json.value("arguments", std::vector<std::string>{});
    if (json.contains("keys")) replay_case.keys = json["keys"].get<std::string>();
    if (json.contains("keys_file")) replay_case.keys_file = case_file(folder, json["keys_file"]);
    // Equal flags mean both or neither were given. An empty "keys" string still counts as given.
    if (replay_case.keys.has_value() == replay_case.keys_file.has_value()) {
      throw BadCase(folder.string() + ": case.json needs exactly one of keys and keys_file");
    }
    // The starting files are found by their presence alone; case.json does not mention them.
    if (fs::exists(folder / "STUDENTS.DAT.before")) {
      replay_case.class_file_before = "STUDENTS.DAT.before";
    }
    if (fs::exists(folder / "CLASSLIST.CSV.before")) {
      replay_case.class_list_before = "CLASSLIST.CSV.before";
    }
  } catch (const nlohmann::json::exception& error) {
    // Bad syntax, a missing "program" or "clock" and a value of the wrong type all end up here.
    throw BadCase(folder.string() + "/case.json: " + error.what());
  }
  return replay_case;
}

std::vector<fs::path> replay_case_folders(const fs::path& corpus) {
  std::vector<fs::path> folders;
  for (const auto& entry : fs::directory_iterator(corpus)) {
    // Plain files are skipped before the name check, so a README.md may lie beside the cases.
    if (!entry.is_directory()) continue;
    if (!names_a_test(entry.path().filename().string())) {
      throw BadCase(entry.path().string() +
                    ": a case folder's name may hold only letters, digits and underscores");
    }
    folders.push_back(entry.path());
  }
  // directory_iterator promises no order; sorting keeps the order of tests and updates the same on
  // every machine.
  std::sort(folders.begin(), folders.end());
  return folders;
}

ReplayOutcome run_replay_case(const ReplayCase& replay_case, const fs::path& bin,
                              const fs::path& scratch) {
  const fs::path program = bin / replay_case.program;
  if (::access(program.c_str(), X_OK) != 0) {
    throw BadCase(replay_case.name + ": no program " + program.string() + " to run");
  }
  if (replay_case.class_file_before) {
    // copy_file throws if the target exists, so a scratch folder cannot be used for a second run
    // of such a case.
    fs::copy_file(replay_case.folder / *replay_case.class_file_before, scratch / class_file_name);
  }
  if (replay_case.class_list_before) {
    fs::copy_file(replay_case.folder / *replay_case.class_list_before, scratch / "CLASSLIST.CSV");
  }
  // Only relative names reach the program, so that nothing it shows or records can depend on
  // where the scratch folder lies.
  std::vector<std::string> arguments{"--headless",   "--clock",      replay_case.clock,
                                     "--events",     "events.log",   "--screen-text",
                                     "screen.txt",   "--screen-raw", "screen.raw",
                                     "--screen-png", "screen.png"};
  if (replay_case.keys) {
    arguments.insert(arguments.end(), {"--keys", *replay_case.keys});
  } else {
    // The copy gets a fixed name, so the program sees the same argument whatever the case calls
    // its file.
    fs::copy_file(replay_case.folder / *replay_case.keys_file, scratch / "keys.txt");
    arguments.insert(arguments.end(), {"--keys-file", "keys.txt"});
  }
  arguments.insert(arguments.end(), replay_case.arguments.begin(), replay_case.arguments.end());

  // The launcher's private hand-over file and anything else temporary stays in the scratch
  // folder, whatever the machine's own settings are.
  const std::string here = scratch.string();
  const drillkit_testing::ProgramOutput output = drillkit_testing::run_built_program(
      {.program = program,
       .arguments = std::move(arguments),
       .folder = scratch,
       .environment = {{"XDG_RUNTIME_DIR", here}, {"TMPDIR", here}, {"HOME", here}}});

  ReplayOutcome outcome;
  outcome.exit_status = output.status;
  outcome.events = read_file(scratch / "events.log");
  outcome.screen_text = read_file(scratch / "screen.txt");
  outcome.screen_raw_hash = hash_text(fnv1a_64(read_file(scratch / "screen.raw")));
  // Tested first so that a missing class file stays distinct from an empty one.
  if (fs::exists(scratch / class_file_name)) {
    outcome.class_file = read_file(scratch / class_file_name);
  }
  return outcome;
}

}  // namespace replay
