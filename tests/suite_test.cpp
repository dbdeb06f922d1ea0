// The launcher and a tutor handing over to each other, run headless as separate programs.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "drillkit/handover_file.h"
#include "drillkit_testing/environment_setting.h"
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

// A folder of its own that takes no file, while the test runs: a tiny file system mounted
// on it, either filled up or read-only. Needs the right to mount (root).
class UnwritableFolder {
 public:
  enum class Fault { full, read_only };

  UnwritableFolder(fs::path folder, Fault fault) : folder_(std::move(folder)) {
    fs::create_directories(folder_);
    const unsigned long flags = fault == Fault::read_only ? MS_RDONLY : 0;
    mounted_ = ::mount("tmpfs", folder_.c_str(), "tmpfs", flags, "size=4k") == 0;
    if (mounted_ && fault == Fault::full) {
      // Fill the one page until the file system refuses more.
      std::FILE* filler = std::fopen((folder_ / "filler").c_str(), "wb");
      std::string page(4096, 'x');
      while (filler && std::fwrite(page.data(), 1, page.size(), filler) == page.size() &&
             std::fflush(filler) == 0) {
      }
      if (filler) std::fclose(filler);
    }
  }
  ~UnwritableFolder() {
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
  }
  UnwritableFolder(const UnwritableFolder&) = delete;
  UnwritableFolder& operator=(const UnwritableFolder&) = delete;

  bool mounted() const { return mounted_; }
  // What is in the folder besides the filler.
  std::vector<std::string> left_behind() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_))
      if (entry.path().filename() != "filler") names.push_back(entry.path().filename());
    return names;
  }

 private:
  fs::path folder_;
  bool mounted_ = false;
};

// The events without their times.
// The endings and hand-overs in the events file, without their clock readings.
std::vector<std::string> event_names(const fs::path& file) {
  std::vector<std::string> names;
  for (const auto& line :
       drillkit_testing::event_lines_of(text_lines(read_file(file)), {"start", "stop", "message"}))
    names.push_back(line.substr(line.find(' ') + 1));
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
  auto lines = drillkit_testing::event_lines_of(text_lines(read_file(scratch / "events.log")),
                                                {"key", "start"});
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
  const auto run = run_chain(scratch.path(), "numline",
                             {"--headless", "--keys", "11{esc}2xy", "--events", "events.log"},
                             scratch / "alone");
  EXPECT_EQ(run.status, 5);
  ASSERT_EQ(text_lines(run.err).size(), 1u) << run.err;
  EXPECT_TRUE(run.err.starts_with("cannot start menu: ")) << run.err;
  EXPECT_EQ(event_names(scratch / "events.log"), (std::vector<std::string>{"start menu", "stop"}));
  // The record and the keys not read went to the chain's own files, gone again; the answer
  // history of the class folder stays.
  for (const auto& entry : fs::directory_iterator(scratch.path()))
    EXPECT_TRUE(entry.path().filename() == "events.log" || entry.path().filename() == "alone" ||
                entry.path().filename() == "HISTORY.JSONL")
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

// A --handover path whose status cannot even be looked up is refused like an unreadable
// record, by every program: status 2 and one line on stderr that names the file.
TEST(Suite, EveryProgramRefusesAHandOverPathItCannotLookAt) {
  ScratchFolder scratch;
  fs::permissions(scratch.path(), fs::perms::others_exec | fs::perms::group_exec,
                  fs::perm_options::add);
  fs::create_symlink("loop-b", scratch / "loop-a");
  fs::create_symlink("loop-a", scratch / "loop-b");
  fs::create_directory(scratch / "closed");
  fs::permissions(scratch / "closed", fs::perms::none);
  // Root may search any folder: the closed folder is tried as an ordinary user.
  const bool as_root = ::geteuid() == 0;
  const fs::path drop_rights = "/usr/bin/setpriv";
  struct Case {
    std::string fault;
    fs::path file;
    bool needs_ordinary_user;
  };
  const Case cases[] = {
      {"a symlink loop", scratch / "loop-a", false},
      {"a name longer than the system allows", scratch / std::string(300, 'n'), false},
      {"a file in a folder that may not be searched", scratch / "closed" / "record.bin", true},
  };
  for (const std::string program : {"menu", "timesign", "numline", "worth", "balance"}) {
    for (const Case& c : cases) {
      drillkit_testing::ProgramCall call{.program = fs::path(DRILL_BIN_DIR) / program,
                                         .arguments = {"--headless", "--handover", c.file.string()},
                                         .folder = scratch.path()};
      if (c.needs_ordinary_user && as_root) {
        if (!fs::exists(drop_rights)) continue;
        call.arguments.insert(
            call.arguments.begin(),
            {"--reuid=65534", "--regid=65534", "--clear-groups", "--", call.program.string()});
        call.program = drop_rights;
      }
      const auto run = drillkit_testing::run_built_program(call);
      EXPECT_EQ(run.status, 2) << program << ", " << c.fault << ": " << run.err;
      EXPECT_EQ(text_lines(run.err).size(), 1u) << program << ", " << c.fault << ": " << run.err;
      EXPECT_NE(run.err.find(c.file.string()), std::string::npos) << program << ", " << c.fault;
    }
  }
}

TEST(Suite, TheUnreadKeysReachTheNextProgramHoweverManyThereAre) {
  ScratchFolder scratch;
  // More keys than one command-line argument can hold.
  constexpr int f1_count = 17000;
  std::string keys = "Bo{enter}Ng{enter}1";
  for (int i = 0; i < f1_count; ++i) keys += "{f1}";
  drillkit_testing::write_file(scratch / "script.keys", keys);
  const auto run =
      run_chain(scratch.path(), "menu",
                {"--headless", "--keys-file", "script.keys", "--events", "events.log"});
  EXPECT_EQ(run.status, 3) << run.err;
  const auto lines = text_lines(read_file(scratch / "events.log"));
  const auto start = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
    return line.ends_with(" start numline");
  });
  ASSERT_NE(start, lines.end());
  EXPECT_EQ(std::count_if(start, lines.end(),
                          [](const std::string& line) { return line.ends_with(" key {ext:59}"); }),
            f1_count);
  // The keys' own file is gone; the script that the caller wrote is not the chain's to remove.
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(scratch.path()))
    left.push_back(entry.path().filename());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"events.log", "script.keys"}));
}

// When the keys cannot be passed on at a hand-over, the program says so and why, ends with
// status 5 and logs that it stopped; it never reports that as success. The record is written
// all the same, as status 5 says.
TEST(Suite, AHandOverThatCannotPassItsKeysOnEndsWithStatus5) {
  ScratchFolder scratch;
  UnwritableFolder full(scratch / "full", UnwritableFolder::Fault::full);
  struct Case {
    std::string fault;
    std::vector<std::string> args;
    std::string runtime_folder;
    std::string reason;
  };
  const Case cases[] = {
      {"no folder takes the keys",
       {"--headless", "--handover", "record.bin", "--keys", "11{esc}2xyz"},
       (scratch / "missing").string(),
       "No such file or directory"},
      {"the keys' folder is full",
       {"--headless", "--handover", "record.bin", "--keys", "11{esc}2" + std::string(8192, 'x')},
       (scratch / "full").string(),
       "No space left on device"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    if (c.runtime_folder == (scratch / "full").string() && !full.mounted()) continue;
    fs::remove(scratch / "events.log");
    fs::remove(scratch / "record.bin");
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--events", "events.log"});
    const auto run = drillkit_testing::run_built_program(
        {.program = fs::path(DRILL_BIN_DIR) / "numline",
         .arguments = args,
         .folder = scratch.path(),
         .environment = {{"XDG_RUNTIME_DIR", c.runtime_folder}, {"TMPDIR", c.runtime_folder}}});
    EXPECT_EQ(run.status, 5);
    EXPECT_EQ(text_lines(run.err).size(), 1u) << run.err;
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
    const auto events = event_names(scratch / "events.log");
    EXPECT_EQ(events.empty() ? "" : events.back(), "stop");
    drillkit::HandOver record;
    std::string error;
    EXPECT_TRUE(drillkit::read_handover(scratch / "record.bin", record, error)) << error;
    if (full.mounted()) {
      EXPECT_TRUE(full.left_behind().empty());
    }
  }
}

// A tutor whose record cannot be written for the launcher does not hand over: it says so on
// row 25 and asks again, as the launcher does for its own record.
TEST(Suite, ATutorWhoseRecordCannotBeWrittenStaysAndSaysSo) {
  ScratchFolder scratch;
  const auto run = run_chain(scratch.path(), "numline",
                             {"--headless", "--handover", "missing/record.bin", "--keys",
                              "11{esc}2", "--events", "events.log", "--screen-text", "screen.txt"});
  EXPECT_EQ(run.status, 3) << "the keys ran out at the choice asked again";
  EXPECT_EQ(text_lines(run.err).size(), 1u) << run.err;
  EXPECT_NE(run.err.find("No such file or directory"), std::string::npos) << run.err;
  EXPECT_TRUE(event_names(scratch / "events.log").empty()) << "no hand-over, no stop";
  const auto rows = text_lines(read_file(scratch / "screen.txt"));
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_NE(rows[24].find("Sorry, your record cannot be saved."), std::string::npos) << rows[24];
}

// The launcher's own record goes to the first private folder that takes it whole.
TEST(Suite, TheLauncherTriesTheNextFolderForItsRecord) {
  for (const auto fault : {UnwritableFolder::Fault::full, UnwritableFolder::Fault::read_only}) {
    ScratchFolder scratch;
    UnwritableFolder runtime(scratch / "runtime", fault);
    if (!runtime.mounted()) GTEST_SKIP() << "cannot mount a small file system here";
    fs::create_directory(scratch / "tmp");
    // Timesign with one worked problem, then back to the launcher.
    const auto run = drillkit_testing::run_built_program(
        {.program = fs::path(DRILL_BIN_DIR) / "menu",
         .arguments = {"--headless", "--keys", "Bo{enter}Ng{enter}211  2", "--events", "events.log",
                       "--screen-text", "screen.txt"},
         .folder = scratch.path(),
         .environment = {{"XDG_RUNTIME_DIR", (scratch / "runtime").string()},
                         {"TMPDIR", (scratch / "tmp").string()}}});
    EXPECT_EQ(run.status, 3) << run.err;
    EXPECT_EQ(event_names(scratch / "events.log"),
              (std::vector<std::string>{"start timesign", "start menu"}));
    const std::string screen = read_file(scratch / "screen.txt");
    EXPECT_NE(screen.find("Student: Bo Ng"), std::string::npos) << screen;
    EXPECT_TRUE(runtime.left_behind().empty());
    EXPECT_TRUE(fs::is_empty(scratch / "tmp"));
  }
}

TEST(Suite, TheLauncherStaysWhenNoFolderTakesItsRecord) {
  ScratchFolder scratch;
  UnwritableFolder runtime(scratch / "runtime", UnwritableFolder::Fault::full);
  UnwritableFolder temporary(scratch / "tmp", UnwritableFolder::Fault::read_only);
  if (!runtime.mounted() || !temporary.mounted())
    GTEST_SKIP() << "cannot mount a small file system here";
  // Tutor 1 cannot be started; the student stops instead.
  const auto run = drillkit_testing::run_built_program(
      {.program = fs::path(DRILL_BIN_DIR) / "menu",
       .arguments = {"--headless", "--keys", "Bo{enter}Ng{enter}16", "--events", "events.log",
                     "--screen-text", "screen.txt"},
       .folder = scratch.path(),
       .environment = {{"XDG_RUNTIME_DIR", (scratch / "runtime").string()},
                       {"TMPDIR", (scratch / "tmp").string()}}});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(event_names(scratch / "events.log"), (std::vector<std::string>{"stop"}));
  const auto rows = text_lines(read_file(scratch / "screen.txt"));
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(rows[24].substr(0, 37), "  Sorry, your record cannot be saved.");
  EXPECT_TRUE(runtime.left_behind().empty());
  EXPECT_TRUE(temporary.left_behind().empty());
}

// Every screen file that a full disk keeps from being written is reported, each in a line of
// its own; none is passed over in silence.
TEST(Suite, OutputFilesThatCannotBeWrittenAreEachReportedOnce) {
  ScratchFolder scratch;
  UnwritableFolder full(scratch / "full", UnwritableFolder::Fault::full);
  if (!full.mounted()) GTEST_SKIP() << "cannot mount a small file system here";
  const std::vector<std::string> files = {
      (scratch / "full" / "screen.raw").string(), (scratch / "full" / "screen.png").string(),
      (scratch / "full" / "screen.txt").string(), (scratch / "full" / "events.log").string()};
  // Several events are logged: the failing file is named once, not at every event.
  const auto run =
      run_chain(scratch.path(), "timesign",
                {"--headless", "--keys", "1{esc}", "--screen-raw", files[0], "--screen-png",
                 files[1], "--screen-text", files[2], "--events", files[3]});
  EXPECT_EQ(run.status, 3) << "the run's own status, whatever its outputs";
  EXPECT_EQ(text_lines(run.err).size(), files.size()) << run.err;
  for (const std::string& file : files)
    EXPECT_NE(run.err.find("cannot write " + file), std::string::npos) << run.err;
  // The screens say why.
  for (std::size_t i = 0; i < 3; ++i)
    EXPECT_NE(run.err.find("cannot write " + files[i] + ": No space left on device\n"),
              std::string::npos)
        << run.err;
}

// A developer who uses the programs has their own class folder setting; the programs the
// tests run must still keep the class file in their own working folder.
TEST(Suite, TheDevelopersOwnClassFolderSettingsDoNotReachTheTestedPrograms) {
  ScratchFolder scratch;
  fs::create_directories(scratch / "theirs" / "config" / "drilltutors");
  fs::create_directories(scratch / "run");
  drillkit_testing::write_file(scratch / "theirs" / "config" / "drilltutors" / "drilltutors.conf",
                               "class_folder = " + (scratch / "theirs").string() + "\n");
  const std::pair<const char*, fs::path> settings[] = {
      {"DRILLTUTORS_CLASS_FOLDER", scratch / "theirs"},
      {"XDG_CONFIG_HOME", scratch / "theirs" / "config"},
  };
  for (const auto& [name, value] : settings) {
    SCOPED_TRACE(name);
    const drillkit_testing::EnvironmentSetting setting(name, value.string());
    // One problem of the quiz answered, then a new student: the result is recorded.
    const auto run = run_chain(scratch / "run", "timesign",
                               {"--headless", "--first-name", "Cy", "--last-name", "Park", "--keys",
                                "3212{enter} 1{enter}n 3"});
    EXPECT_EQ(run.status, 3) << run.err;
    EXPECT_TRUE(fs::is_regular_file(scratch / "run" / "STUDENTS.DAT")) << run.err;
    EXPECT_FALSE(fs::exists(scratch / "theirs" / "STUDENTS.DAT"));
    fs::remove(scratch / "run" / "STUDENTS.DAT");
  }
}

}  // namespace
