// Another program holding a lock on the class file or the history, as any student can: no
// routine waits beyond its patience, a tutor's result and history lines are kept pending and go
// in with the next run, and the readers say that the file is busy and go on.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "drillkit/answer_history.h"
#include "drillkit/pending_records.h"
#include "drillkit/student_file.h"
#include "drillkit_testing/environment_setting.h"
#include "drillkit_testing/files.h"
#include "drillkit_testing/lock_holder.h"
#include "drillkit_testing/scratch_folder.h"
#include "file_test_support.h"

namespace drillkit {
namespace {

namespace fs = std::filesystem;
using drillkit_testing::EnvironmentSetting;
using drillkit_testing::HeldLock;
using drillkit_testing::LockHolder;
using drillkit_testing::read_file;
using drillkit_testing::write_file;
using testing::stored;
using testing::student;

HistoryEntry problem(const std::string& text) {
  HistoryEntry entry;
  entry.last_name = "Lee";
  entry.first_name = "Ann";
  entry.tutor = "timesign";
  entry.option = 3;
  entry.level = 1;
  entry.problem = text;
  entry.right_answer = "6";
  entry.typed = {"6"};
  entry.right = true;
  return entry;
}

// Seconds since `start`.
double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

constexpr double notice_s = 0.2, give_up_s = 0.6;

class HeldLocks : public ::testing::Test {
 protected:
  // The patience of a tutor, shortened; the notices it gives are kept.
  LockPatience short_patience() {
    return {notice_s, give_up_s, [this](bool busy) { notices.push_back(busy); }};
  }
  std::vector<std::string> pending_files() const {
    const fs::path pending = folder / "state" / "drilltutors" / "pending";
    return fs::exists(pending) ? testing::folder_entries(pending) : std::vector<std::string>{};
  }

  drillkit_testing::ScratchFolder folder;
  EnvironmentSetting state{"XDG_STATE_HOME", (folder / "state").string()};
  const fs::path class_file = folder / "STUDENTS.DAT";
  const fs::path history_file = folder / "HISTORY.JSONL";
  std::vector<bool> notices;
};

TEST_F(HeldLocks, AResultIsKeptPendingAndTheNextRunAddsIt) {
  const std::string able = stored("Able", "Amy", std::string(32, '0'));
  for (const HeldLock kind : {HeldLock::shared, HeldLock::exclusive}) {
    SCOPED_TRACE(kind == HeldLock::shared ? "a shared lock" : "a write lock");
    write_file(class_file, able);
    notices.clear();
    HandOver record = student("Ng", "Al");
    {
      const LockHolder holder(class_file, kind);
      const auto start = std::chrono::steady_clock::now();
      ::testing::internal::CaptureStderr();
      EXPECT_EQ(record_result(class_file, record, 2, 1, 5, 4, short_patience()), Recorded::pending);
      const std::string said = ::testing::internal::GetCapturedStderr();
      const double waited_s = seconds_since(start);
      EXPECT_GE(waited_s, give_up_s);
      EXPECT_LT(waited_s, give_up_s + 2);
      EXPECT_EQ(notices, (std::vector<bool>{true, false})) << "shown once, then put back";
      EXPECT_TRUE(said.starts_with(
          class_file.string() + ": busy: another program holds its lock; waiting\n" +
          class_file.string() + ": still busy after 0.6 s; the result is kept in "))
          << said;
      EXPECT_TRUE(said.ends_with(" and goes in with a later run\n")) << said;
      EXPECT_EQ(read_file(class_file), able) << "nothing written under another's lock";
      EXPECT_EQ(record.score_table[2][1][item_tries], 5) << "the lesson goes on with the run";
      EXPECT_EQ(pending_files().size(), 1u);
    }
    struct sigaction alarm_action {};
    ::sigaction(SIGALRM, nullptr, &alarm_action);
    EXPECT_EQ(alarm_action.sa_handler, SIG_DFL) << "the wait's signal handler is gone";

    // The next run records another student; the pending result goes in first.
    HandOver other = student("Ox", "Bo");
    EXPECT_EQ(record_result(class_file, other, 1, 1, 3, 3), Recorded::written);
    EXPECT_EQ(read_file(class_file), able +
                                         stored("Ng", "Al",
                                                "00000000"
                                                "0504" +
                                                    std::string(20, '0')) +
                                         stored("Ox", "Bo", "0303" + std::string(28, '0')));
    EXPECT_TRUE(pending_files().empty());
  }
}

// A program's start adds what is pending when the lock is free, and does not wait for it
// when it is not.
TEST_F(HeldLocks, AProgramStartAddsWhatIsPending) {
  write_file(class_file, "");
  const LockPatience no_wait = no_patience();
  {
    const LockHolder holder(class_file, HeldLock::shared);
    HandOver record = student("Ng", "Al");
    ::testing::internal::CaptureStderr();
    ASSERT_EQ(record_result(class_file, record, 4, 2, 7, 7, no_wait), Recorded::pending);
    ::testing::internal::GetCapturedStderr();
    const auto start = std::chrono::steady_clock::now();
    add_pending_records(class_file, history_file);
    EXPECT_LT(seconds_since(start), 0.5);
    EXPECT_EQ(read_file(class_file), "");
    EXPECT_EQ(pending_files().size(), 1u);
  }
  add_pending_records(class_file, history_file);
  EXPECT_EQ(read_file(class_file), stored("Ng", "Al", std::string(28, '0') + "0707"));
  EXPECT_TRUE(pending_files().empty());
  EXPECT_FALSE(fs::exists(history_file)) << "nothing was pending for the history";
}

// The history's lines wait once; while the lock stays taken the next ones are kept pending at
// once, and when it is free they all go in, in the order they were written.
TEST_F(HeldLocks, HistoryLinesAreKeptPendingInTheirOrder) {
  AnswerHistory history{history_file, [] { return LocalDay{"2026-03-02", "+00:00"}; }};
  history.patience = short_patience();
  write_file(history_file, "");
  {
    const LockHolder holder(history_file, HeldLock::shared);
    ::testing::internal::CaptureStderr();
    history.add(problem("1 X 1 ="), 36000);
    history.add(problem("1 X 2 ="), 36001);
    history.flush();
    history.add(problem("1 X 3 ="), 36002);
    const auto start = std::chrono::steady_clock::now();
    history.flush();
    EXPECT_LT(seconds_since(start), 0.5) << "no second wait";
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(": still busy after 0.6 s; the lines are kept in "), std::string::npos)
        << said;
    EXPECT_EQ(notices, (std::vector<bool>{true, false}));
    EXPECT_EQ(read_file(history_file), "");
    EXPECT_EQ(pending_files().size(), 2u);
  }
  history.add(problem("1 X 4 ="), 36003);
  history.flush();
  std::vector<std::string> problems;
  for (const HistoryEntry& entry : read_history_text(read_file(history_file)).entries)
    problems.push_back(entry.problem);
  EXPECT_EQ(problems, (std::vector<std::string>{"1 X 1 =", "1 X 2 =", "1 X 3 =", "1 X 4 ="}));
  EXPECT_TRUE(pending_files().empty());
}

// The readers share a shared lock, and give up on a write lock after their patience.
TEST_F(HeldLocks, ReadersSayBusyAndGoOn) {
  write_file(class_file, stored("Ng", "Al", "0504" + std::string(28, '0')));
  write_file(history_file, "");
  const LockPatience patience{0.3, 0.3, {}};
  for (const HeldLock kind : {HeldLock::shared, HeldLock::exclusive}) {
    const bool busy = kind == HeldLock::exclusive;
    SCOPED_TRACE(busy ? "a write lock" : "a shared lock");
    const LockHolder class_holder(class_file, kind);
    const LockHolder history_holder(history_file, kind);
    const std::string busy_text = ": busy: another program has held its lock for 0.3 s; not read";

    HandOver record = student("Ng", "Al");
    ::testing::internal::CaptureStderr();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(read_student_scores(class_file, record, patience),
              busy ? ScoresRead::busy : ScoresRead::read);
    EXPECT_LT(seconds_since(start), 2.0);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              busy ? class_file.string() + busy_text + "\n" : "");
    EXPECT_EQ(record.score_table[1][1][item_tries], busy ? 0 : 5);

    std::string error;
    std::size_t listed = 0;
    EXPECT_EQ(list_students(
                  class_file, [](const StudentFileShape&) {},
                  [&](const StudentEntry&) { ++listed; }, error, patience),
              !busy);
    EXPECT_EQ(error, busy ? class_file.string() + busy_text : "");
    EXPECT_EQ(listed, busy ? 0u : 1u);
  }
}

// Without a folder for pending records the result cannot be kept: it is not recorded, and
// the message says why.
TEST_F(HeldLocks, WithoutAPendingFolderTheResultIsNotRecorded) {
  const EnvironmentSetting no_state{"XDG_STATE_HOME", ""};
  const char* home = std::getenv("HOME");
  const std::string old_home = home ? home : "";
  ::unsetenv("HOME");
  write_file(class_file, "");
  {
    const LockHolder holder(class_file, HeldLock::shared);
    HandOver record = student("Ng", "Al");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(record_result(class_file, record, 1, 1, 1, 1, no_patience()), Recorded::not_written);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              class_file.string() +
                  ": still busy after 0 s; the result is not recorded: no folder for pending "
                  "records (neither XDG_STATE_HOME nor HOME is set)\n");
  }
  if (home) ::setenv("HOME", old_home.c_str(), 1);
}

}  // namespace
}  // namespace drillkit
