// The launcher and a tutor handing over to each other, run headless as separate programs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "drillkit/handover_file.h"
#include "drillkit_testing/files.h"
#include "drillkit_testing/program_run.h"
#include "drillkit_testing/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using drillkit_testing::read_file;
using drillkit_testing::ScratchFolder;
using drillkit_testing::text_lines;

// Runs a program (from the build's bin folder unless another is given) in `folder`, which is
// also its private runtime folder.
drillkit_testing::ProgramOutput run_chain(const fs::path& folder, const std::string& program,
                                          std::vector<std::string> args,
                                          const fs::path& bin = DRILL_BIN_DIR) {
  return drillkit_testing::run_built_program(
      {.program = bin / program,
       .arguments = std::move(args),
       .folder = folder,
       .environment = {{"XDG_RUNTIME_DIR", folder.string()}}});
}

// The same, for its exit status alone.
int run_program(const fs::path& folder, const std::string& program, std::vector<std::string> args,
                const fs::path& bin = DRILL_BIN_DIR) {
  return run_chain(folder, program, std::move(args), bin).status;
}

// The events without their times.
std::vector<std::string> event_names(const fs::path& file) {
  std::vector<std::string> names;
  for (const auto& line : text_lines(read_file(file))) {
    std::string event = line.substr(line.find(' ') + 1);
    if (!event.starts_with("key")) names.push_back(event);
  }
  return names;
}

TEST(Suite, LauncherStartsATutorWhichHandsBackWithTheNameKept) {
  ScratchFolder scratch;
  // Name, tutor 2 (timesign), option 1 with one problem, two spaces through the worked
  // example, what next 2 (back to the launcher), which goes straight to its list.
  int status =
      run_program(scratch.path(), "menu",
                  {"--headless", "--handover", "record.bin", "--keys", "Ann{enter}Lee{enter}211  2",
                   "--events", "events.log", "--screen-text", "screen.txt"});
  EXPECT_EQ(status, 3);
  EXPECT_EQ(event_names(scratch / "events.log"),
            (std::vector<std::string>{"start timesign", "start menu"}));
  std::string screen = read_file(scratch / "screen.txt");
  EXPECT_NE(screen.find("Ann Lee"), std::string::npos) << screen;

  drillkit::HandOver record;
  std::string error;
  ASSERT_TRUE(drillkit::read_handover(scratch / "record.bin", record, error)) << error;
  EXPECT_EQ(record.first_name, "Ann");
  EXPECT_EQ(record.last_name, "Lee");
  EXPECT_EQ(record.title_picture[0], 474);  // the tutor's own title went back with it
  EXPECT_EQ(record.title_picture[1], 34);
}

TEST(Suite, TheUnreadKeysAndTheClockTravelWithTheHandOver) {
  ScratchFolder scratch;
  int status = run_program(
      scratch.path(), "menu",
      {"--headless", "--clock", "500", "--keys", "Bo{enter}Ng{enter}11", "--events", "events.log"});
  EXPECT_EQ(status, 3);
  auto lines = text_lines(read_file(scratch / "events.log"));
  ASSERT_GE(lines.size(), 2u);
  // The last key was read by numline, on the clock the launcher handed on.
  EXPECT_EQ(lines[lines.size() - 2], "500.000 start numline");
  EXPECT_EQ(lines.back(), "500.000 key 1");
  // No hand-over file was named: the chain's own temporary one is gone at the end.
  for (const auto& entry : fs::directory_iterator(scratch.path()))
    EXPECT_EQ(entry.path().filename(), "events.log");
}

TEST(Suite, ATutorThatCannotStartTheLauncherEndsWithStatus5AndSaysWhy) {
  ScratchFolder scratch;
  // A folder holding the tutor alone.
  fs::create_directory(scratch / "alone");
  fs::copy_file(fs::path(DRILL_BIN_DIR) / "numline", scratch / "alone" / "numline");
  const auto run =
      run_chain(scratch.path(), "numline",
                {"--headless", "--keys", "11{esc}2", "--events", "events.log"}, scratch / "alone");
  EXPECT_EQ(run.status, 5);
  ASSERT_EQ(text_lines(run.err).size(), 1u) << run.err;
  EXPECT_TRUE(run.err.starts_with("cannot start menu: ")) << run.err;
  EXPECT_EQ(event_names(scratch / "events.log"), (std::vector<std::string>{"start menu", "stop"}));
  // The record was written to the chain's own file, which is gone again.
  for (const auto& entry : fs::directory_iterator(scratch.path()))
    EXPECT_TRUE(entry.path().filename() == "events.log" || entry.path().filename() == "alone")
        << entry.path();
}

TEST(Suite, StopEndsTheChainWithStatus0) {
  ScratchFolder scratch;
  int status = run_program(
      scratch.path(), "timesign",
      {"--headless", "--first-name", "Ann", "--keys", "11  4", "--events", "events.log"});
  EXPECT_EQ(status, 0);
  EXPECT_EQ(event_names(scratch / "events.log").back(), "stop");
}

}  // namespace
