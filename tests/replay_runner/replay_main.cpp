// Replays every case of the corpus against a folder of built programs, one test per case, or
// with --update rewrites the corpus's expected files from those programs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>

#include "drillkit_testing/scratch_folder.h"
#include "expected_outcome.h"
#include "first_difference.h"
#include "replay_case.h"
#include "tool_options.h"

namespace {

namespace fs = std::filesystem;
using replay::BadCase;

// Copies what a failing run wrote (a PNG of the screen among it) beside the test's output, for
// its reader; returns the folder.
fs::path keep_run_files(const fs::path& scratch, const std::string& case_name) {
  const fs::path kept = fs::absolute("replay_actual") / case_name;
  std::error_code ignored;  // a copy that fails must not hide the difference itself
  fs::remove_all(kept, ignored);
  fs::create_directories(kept, ignored);
  fs::copy(scratch, kept, fs::copy_options::recursive, ignored);
  return kept;
}

class ReplayTest : public testing::Test {
 public:
  ReplayTest(fs::path folder, fs::path bin) : folder_(std::move(folder)), bin_(std::move(bin)) {}

  void TestBody() override {
    try {
      const replay::ReplayCase replay_case = replay::load_replay_case(folder_);
      const replay::ReplayOutcome expected = replay::read_expected_outcome(folder_);
      const drillkit_testing::ScratchFolder scratch;
      const replay::ReplayOutcome actual =
          replay::run_replay_case(replay_case, bin_, scratch.path());
      const std::string differences = replay::outcome_differences(expected, actual);
      if (!differences.empty()) {
        const fs::path kept = keep_run_files(scratch.path(), replay_case.name);
        ADD_FAILURE() << "replay case " << replay_case.name << " differs:\n"
                      << differences << "the run's files are in " << kept.string();
      }
    } catch (const BadCase& error) {
      FAIL() << error.what();
    }
  }

 private:
  fs::path folder_;
  fs::path bin_;
};

// Throws BadCase, before anything of that case is rewritten, for a program that did not run to
// its end.
void update_corpus(const std::vector<fs::path>& folders, const fs::path& bin) {
  for (const fs::path& folder : folders) {
    const replay::ReplayCase replay_case = replay::load_replay_case(folder);
    const drillkit_testing::ScratchFolder scratch;
    const replay::ReplayOutcome outcome = replay::run_replay_case(replay_case, bin, scratch.path());
    if (outcome.exit_status < 0) {
      throw BadCase(replay_case.name + ": " + (bin / replay_case.program).string() +
                    " was ended by a signal; nothing of this case was rewritten");
    }
    replay::write_expected_outcome(folder, outcome);
    std::printf("rewrote %s\n", replay_case.name.c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  tool_options::ReplayOptions options;
  options.bin = DRILL_BIN_DIR;
  options.corpus = DRILL_REPLAY_CORPUS;
  if (auto status = tool_options::parse_replay_options(argc, argv, options)) return *status;
  const std::string& only_case = options.only_case;
  // Each program runs in its own scratch folder, so a folder given relative to here must be
  // made absolute first.
  const fs::path bin = fs::absolute(options.bin);
  const fs::path corpus = fs::absolute(options.corpus);

  try {
    std::vector<fs::path> folders = replay::replay_case_folders(corpus);
    if (!only_case.empty()) {
      // One case per CTest test, so that a failure names its case; nothing else runs then.
      const auto found = std::find(folders.begin(), folders.end(), corpus / only_case);
      if (found == folders.end()) throw BadCase(only_case + ": no such case in " + corpus.string());
      folders = {*found};
      GTEST_FLAG_SET(filter, "Replay." + only_case);
    }
    if (options.update) {
      update_corpus(folders, bin);
      return 0;
    }
    for (const fs::path& folder : folders) {
      testing::RegisterTest(
          "Replay", folder.filename().string().c_str(), nullptr, nullptr, __FILE__, __LINE__,
          [folder, bin]() -> testing::Test* { return new ReplayTest(folder, bin); });
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "replay_tests: %s\n", error.what());
    return 2;
  }
  return RUN_ALL_TESTS();
}
