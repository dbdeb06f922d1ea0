// The built programs while another program holds a lock on the class folder's files, as any
// student who may read them can (`fcntl.lockf` in a script of their own): a tutor finishes
// its lesson within its deadline with the result kept pending, the next program adds it, and
// the launcher and the teacher's listing say that the file is busy instead of hanging.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "drillkit_testing/files.h"
#include "drillkit_testing/lock_holder.h"
#include "drillkit_testing/program_run.h"
#include "drillkit_testing/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using drillkit_testing::HeldLock;
using drillkit_testing::LockHolder;
using drillkit_testing::read_file;
using drillkit_testing::text_lines;
using drillkit_testing::write_file;

class HeldLockRun : public ::testing::Test {
 protected:
  drillkit_testing::ProgramOutput run(const std::string& program,
                                      std::vector<std::string> arguments) {
    return drillkit_testing::run_built_program(
        {.program = fs::path(DRILL_BIN_DIR) / program,
         .arguments = std::move(arguments),
         .folder = folder.path(),
         .environment = {{"XDG_RUNTIME_DIR", folder.path().string()},
                         {"XDG_STATE_HOME", (folder / "state").string()}}});
  }
  std::vector<std::string> pending() const {
    const fs::path pending_folder = folder / "state" / "drilltutors" / "pending";
    std::vector<std::string> names;
    if (fs::exists(pending_folder))
      for (const auto& entry : fs::directory_iterator(pending_folder))
        names.push_back(entry.path().filename());
    return names;
  }
  static double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }

  drillkit_testing::ScratchFolder folder;
  const fs::path class_file = folder / "STUDENTS.DAT";
};

TEST_F(HeldLockRun, ATutorKeepsItsResultPendingAndTheNextProgramAddsIt) {
  write_file(class_file, "");
  const std::vector<std::string> quiz = {"--headless",
                                         "--first-name",
                                         "Maria",
                                         "--last-name",
                                         "Diaz",
                                         "--keys",
                                         "321{enter}n 1{enter}n 4",
                                         "--screen-text",
                                         "screen.txt"};
  {
    const LockHolder holder(class_file, HeldLock::shared);
    const auto start = std::chrono::steady_clock::now();
    const auto output = run("numline", quiz);
    const double took_s = seconds_since(start);
    EXPECT_EQ(output.status, 0) << output.err;
    EXPECT_GE(took_s, 30.0);
    EXPECT_LT(took_s, 45.0) << "the tutor never waits beyond its deadline";
    const auto said = text_lines(output.err);
    ASSERT_EQ(said.size(), 2u) << output.err;
    EXPECT_EQ(said[0], "STUDENTS.DAT: busy: another program holds its lock; waiting");
    EXPECT_TRUE(said[1].starts_with("STUDENTS.DAT: still busy after 30 s; the result is kept in " +
                                    (folder / "state" / "drilltutors" / "pending").string()))
        << said[1];
    EXPECT_EQ(read_file(class_file), "");
    EXPECT_EQ(pending().size(), 1u);
    const auto screen = text_lines(read_file(folder / "screen.txt"));
    ASSERT_EQ(screen.size(), 25u);
    EXPECT_EQ(screen[24], std::string(40, ' ')) << "the busy notice is gone at the end";
  }
  // The lock is free: the launcher's start adds the result, and shows it as progress.
  const auto menu = run("menu", {"--headless", "--first-name", "Maria", "--last-name", "Diaz",
                                 "--screen-text", "menu.txt"});
  EXPECT_EQ(menu.status, 3) << menu.err;
  EXPECT_EQ(menu.err, "");
  EXPECT_TRUE(pending().empty());
  const std::string record = read_file(class_file);
  ASSERT_EQ(record.size(), 54u);
  EXPECT_TRUE(record.starts_with("Diaz           Maria  02"));
  EXPECT_NE(read_file(folder / "menu.txt").find("tried"), std::string::npos);
}

// The launcher and the teacher's listing and report give up on a write lock after a few
// seconds, say so, and go on without the file.
TEST_F(HeldLockRun, TheReadersSayBusyAndGoOn) {
  write_file(class_file, std::string("Diaz           Maria  ") + std::string(32, '0'));
  write_file(folder / "HISTORY.JSONL", "");
  const LockHolder class_holder(class_file, HeldLock::exclusive);
  const LockHolder history_holder(folder / "HISTORY.JSONL", HeldLock::exclusive);
  const std::string busy = ": busy: another program has held its lock for 5 s; not read\n";

  auto start = std::chrono::steady_clock::now();
  const auto menu = run("menu", {"--headless", "--first-name", "Maria", "--last-name", "Diaz",
                                 "--screen-text", "menu.txt"});
  EXPECT_LT(seconds_since(start), 15.0);
  EXPECT_EQ(menu.status, 3);
  EXPECT_EQ(menu.err, "STUDENTS.DAT" + busy);
  const auto screen = text_lines(read_file(folder / "menu.txt"));
  ASSERT_EQ(screen.size(), 25u);
  EXPECT_EQ(screen[24].substr(0, 38), "  Class file busy: progress not shown.");

  start = std::chrono::steady_clock::now();
  const auto listing = run("students", {});
  EXPECT_LT(seconds_since(start), 15.0);
  EXPECT_EQ(listing.status, 1);
  EXPECT_EQ(listing.err, "STUDENTS.DAT" + busy);

  const auto report =
      run("students", {"--class-folder", folder.path().string(), "--report", "report.html"});
  EXPECT_EQ(report.status, 1);
  EXPECT_EQ(report.err, (folder / "HISTORY.JSONL").string() + busy);
}

}  // namespace
