// The school-wide store on a real server: lessons recorded and their rows, a server stopped in
// the middle of a run and started again, and the connection strings it accepts.

#include "history_store/history_server.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <set>

#include "drillkit/answer_history.h"
#include "drillkit_testing/files.h"
#include "drillkit_testing/program_run.h"
#include "drillkit_testing/scratch_folder.h"
#include "scratch_server.h"

namespace {

namespace fs = std::filesystem;
using history_store::StoredLine;

}  // namespace

namespace drillkit_testing {
// Sends this process's stderr to a file while it lives.
class StderrCapture {
 public:
  // Works on the descriptor, not the stream, so that text written to descriptor 2 directly is
  // caught too. The flush keeps earlier buffered text out of the file.
  explicit StderrCapture(const std::string& file) {
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(fd, STDERR_FILENO);
    ::close(fd);
  }
  // The flush must come before the descriptor is restored, or the last text would miss the file.
  ~StderrCapture() {
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }
  // Two copies would both restore and close the one saved descriptor.
  StderrCapture(const StderrCapture&) = delete;
  StderrCapture& operator=(const StderrCapture&) = delete;

 private:
  int saved_ = -1;
};
}  // namespace drillkit_testing

namespace {

TEST(HistoryServerSetting, APasswordInTheConnectionStringIsRefused) {
  // Both spellings that libpq knows are covered, key=value pairs and URIs, each with and without a
  // password. A user name alone, as in teacher@, is accepted.
  const struct {
    const char* conninfo;
    bool refused;
    const char* says;
  } cases[] = {
      {"host=/run/postgresql dbname=school", false, ""},
      {"postgresql://teacher@db.school.example/school", false, ""},
      {"host=db dbname=school password=secret", true, "contains a password"},
      {"postgresql://teacher:secret@db/school", true, "contains a password"},
      {"host=db dbname='unclosed", true, "not a connection string"},
      {"nonsense", true, "not a connection string"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.conninfo);
    const std::string fault = history_store::connection_string_fault(c.conninfo);
    EXPECT_EQ(!fault.empty(), c.refused) << fault;
    // For the accepted strings says is empty, and an empty string is found in any text, so this
    // check only bites for the refused ones.
    EXPECT_NE(fault.find(c.says), std::string::npos) << fault;
    if (c.refused) {
      // The fault may be shown on a screen or kept in a log, so it must not quote the password it
      // complains about.
      EXPECT_EQ(fault.find("secret"), std::string::npos) << "never repeated";
    }
  }
}

TEST(HistoryServerSetting, TheOptionThenTheUsersThenTheSystemsFile) {
  const drillkit::SettingsFile user{"user", "history_server = host=user-db\n"};
  // The value has equals signs of its own: only the first one on the line separates key from
  // value. The spaces around it are optional, and the # line is passed over.
  const drillkit::SettingsFile system{"system",
                                      "# school\nhistory_server=host=school-db dbname=s\n"};
  // A user's file that lacks the key must not hide the system's value.
  const drillkit::SettingsFile other_keys{"user", "class_folder = /srv/c\n"};
  EXPECT_EQ(history_store::history_server_setting("host=given", {{user, system}}), "host=given");
  EXPECT_EQ(history_store::history_server_setting({}, {{user, system}}), "host=user-db");
  EXPECT_EQ(history_store::history_server_setting({}, {{other_keys, system}}),
            "host=school-db dbname=s");
  // Nothing set anywhere gives an empty string, not an error.
  EXPECT_EQ(history_store::history_server_setting({}, {}), "");
}

class HistoryServer : public ::testing::Test {
 protected:
  // A machine that cannot run the server skips these tests, while a server that is there but fails
  // to start is a failure. Either way SetUp returns early and the test's body does not run.
  void SetUp() override {
    if (!server.skip_reason().empty()) GTEST_SKIP() << server.skip_reason();
    ASSERT_TRUE(server.start());
    fs::create_directories(class_folder);
  }

  // An ASSERT cannot be used in a function that returns a value, so a failed fetch is recorded
  // with EXPECT and an empty list is returned. An empty result therefore means "no lines" only if
  // no failure was recorded.
  std::vector<StoredLine> stored(const std::string& filter = "") {
    std::string error;
    auto lines = history_store::fetch_stored_lines(server.conninfo(), filter, error);
    EXPECT_TRUE(lines) << error;
    return lines.value_or(std::vector<StoredLine>{});
  }

  // Reads whatever class_folder names at the time of the call; a test may point it at another
  // folder between lessons.
  std::vector<std::string> local_ids() {
    std::vector<std::string> ids;
    for (const auto& entry :
         drillkit::read_history_text(drillkit_testing::read_file(class_folder / "HISTORY.JSONL"))
             .entries)
      ids.push_back(entry.id);
    return ids;
  }

  // A multiset keeps duplicates, so a line stored twice makes a comparison fail; a plain set would
  // hide it.
  static std::multiset<std::string> ids_of(const std::vector<StoredLine>& lines) {
    std::multiset<std::string> ids;
    for (const auto& line : lines) ids.insert(drillkit::parse_history_line(line.line)->id);
    return ids;
  }

  // Runs the built tutor as a process of its own, once for each call. XDG_CONFIG_HOME points to a
  // folder that is not created here, so the settings of whoever runs the tests have no effect.
  drillkit_testing::ProgramOutput lesson(const std::string& keys) {
    return drillkit_testing::run_built_program(
        {.program = fs::path(DRILL_BIN_DIR) / "numline",
         .arguments = {"--headless", "--first-name", "Ann", "--last-name", "Lee", "--class-folder",
                       class_folder.string(), "--history-server", server.conninfo(), "--keys",
                       keys},
         .folder = scratch.path(),
         .environment = {{"XDG_CONFIG_HOME", (scratch / "no-config").string()}}});
  }

  history_store::testing::ScratchServer server;
  drillkit_testing::ScratchFolder scratch;
  // Its initialiser uses scratch, which must therefore stay declared above it.
  fs::path class_folder = scratch / "class7";
};

// A numline quiz of two problems answered "99" (never right), then another set, then stop.
const std::string two_quizzes =
    "3299{enter}n 99{enter}n 1"
    "3299{enter}n 99{enter}n 4";

TEST_F(HistoryServer, LessonsArriveAsTheyWereWritten) {
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    const auto output = lesson(two_quizzes);
    EXPECT_EQ(output.status, 0) << output.err;
    // The lesson goes on when a send fails, so the exit status alone would not show a problem with
    // the server; an empty stderr does.
    EXPECT_EQ(output.err, "");
  }
  const auto ids = local_ids();
  EXPECT_EQ(ids.size(), 12u) << "2 runs x 2 sets x (2 problems and the run)";
  const auto lines = stored();
  // Compares the ids as a whole, so that a missing, an extra and a doubled line would each be
  // noticed, whatever order the server returns them in.
  EXPECT_EQ(ids_of(lines), std::multiset<std::string>(ids.begin(), ids.end()));
  for (const auto& line : lines)
    EXPECT_EQ(line.class_folder, history_store::class_folder_name(class_folder));
  const auto first = drillkit::parse_history_line(lines.front().line);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->first_name, "Ann");
  EXPECT_EQ(first->typed, std::vector<std::string>{"99"});
  EXPECT_EQ(stored("class7").size(), 12u);
  EXPECT_EQ(stored("CLASS7").size(), 12u) << "the filter ignores case";
  // stored() also expects the fetch to succeed, so a filter that matches nothing has to give an
  // empty list, not an error.
  EXPECT_EQ(stored("class8").size(), 0u);
}

// The whole school's report reads the server, every class folder or those a filter names; two
// classes' students of the same name stay apart.
TEST_F(HistoryServer, TheSchoolReportReadsTheServer) {
  // Taken now because class_folder is pointed at the second class below.
  const std::string class7 = history_store::class_folder_name(class_folder);
  ASSERT_EQ(lesson(two_quizzes).status, 0);
  // lesson() passes on class_folder, so the next run records the same Ann Lee in another class,
  // which gives the report two students to keep apart.
  class_folder = scratch / "class8";
  fs::create_directories(class_folder);
  const std::string class8 = history_store::class_folder_name(class_folder);
  ASSERT_EQ(lesson(two_quizzes).status, 0);
  const struct {
    const char* name;
    std::vector<std::string> filter;
    bool in_class7, in_class8;
  } cases[] = {
      {"every class folder", {}, true, true},
      {"one class folder", {"--class-filter", "class8"}, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The relative page name is resolved in the program's folder, which is scratch, where the page
    // is read back below.
    std::vector<std::string> arguments = {"--report", "school.html", "--from-server",
                                          "--history-server", server.conninfo()};
    arguments.insert(arguments.end(), c.filter.begin(), c.filter.end());
    const auto output = drillkit_testing::run_built_program(
        {.program = fs::path(DRILL_BIN_DIR) / "students",
         .arguments = arguments,
         .folder = scratch.path(),
         .environment = {{"XDG_CONFIG_HOME", (scratch / "no-config").string()}}});
    EXPECT_EQ(output.status, 0) << output.err;
    const std::string page = drillkit_testing::read_file(scratch / "school.html");
    // Compared with the expected flag, so a heading that should be absent fails the test just as a
    // missing one does.
    EXPECT_EQ(page.find("<h2>Ann Lee (" + class7 + ")</h2>") != std::string::npos, c.in_class7);
    EXPECT_EQ(page.find("<h2>Ann Lee (" + class8 + ")</h2>") != std::string::npos, c.in_class8);
    // One lesson writes 2 sets x (2 problems and the run) = 6 lines, so both classes together make
    // 12.
    EXPECT_NE(page.find(c.in_class7 ? "12 lines read, 0 damaged" : "6 lines read, 0 damaged"),
              std::string::npos);
  }
}

// Three lines reach the server, four are written while it is stopped, and two more follow after
// the restart: 3 + 4 + 2 = 9, each of which must be stored once. At the end the mark is removed
// and the same nine are sent again.
TEST_F(HistoryServer, AServerThatStopsMidRunLosesNothingAndGetsEveryLineOnce) {
  const fs::path history_file = class_folder / "HISTORY.JSONL";
  const auto today = [] { return drillkit::LocalDay{"2026-03-02", "+01:00"}; };
  // Flushing after each entry makes each one a write of its own, so after_write, and with it a
  // send, runs once per problem and not once for the batch.
  auto add_problems = [&](drillkit::AnswerHistory& history, int count) {
    for (int i = 0; i < count; ++i) {
      drillkit::HistoryEntry entry;
      entry.tutor = "timesign";
      entry.problem = std::to_string(i) + " X 2 =";
      history.add(entry, 36000 + i);
      history.flush();
    }
  };
  const std::string messages = (scratch / "stderr").string();
  {
    // One run: the server goes away after three problems.
    drillkit_testing::StderrCapture capture{messages};
    // Sits between the capture and the history on purpose: it outlives the history whose callback
    // refers to it, and its messages still reach the file.
    history_store::HistorySender sender{server.conninfo(), history_file, "class7"};
    drillkit::AnswerHistory history{history_file, today};
    history.after_write = [&] { sender.send_pending(); };
    add_problems(history, 3);
    // Checked before the stop, so that the later given_up() can only be due to the server going
    // away.
    EXPECT_FALSE(sender.given_up());
    ASSERT_TRUE(server.stop());
    // The clock starts once the server is down, so the time taken to stop it does not count.
    const auto before = std::chrono::steady_clock::now();
    add_problems(history, 4);
    const auto waited = std::chrono::steady_clock::now() - before;
    EXPECT_TRUE(sender.given_up());
    // The limit covers all four problems together: one connection timeout plus a second. A sender
    // that tried anew for each line could exceed it.
    EXPECT_LT(waited, std::chrono::seconds(history_store::default_connect_timeout_s + 1));
  }
  const auto said = drillkit_testing::text_lines(drillkit_testing::read_file(messages));
  ASSERT_EQ(said.size(), 1u) << "one line for the run";
  EXPECT_TRUE(said[0].starts_with("history server: ")) << said[0];
  EXPECT_EQ(local_ids().size(), 7u) << "the class folder has every line";

  ASSERT_TRUE(server.start());
  // Only the three lines sent before the stop are there; the other four exist in the class folder
  // alone at this point.
  EXPECT_EQ(stored().size(), 3u);
  {
    // The next run sends what the last one could not, before its own lines.
    history_store::HistorySender sender{server.conninfo(), history_file, "class7"};
    drillkit::AnswerHistory history{history_file, today};
    history.after_write = [&] { sender.send_pending(); };
    add_problems(history, 2);
  }
  const auto ids = local_ids();
  ASSERT_EQ(ids.size(), 9u);
  EXPECT_EQ(ids_of(stored()), std::multiset<std::string>(ids.begin(), ids.end()));

  // A mark lost (or a folder copied back from a backup): everything is sent again, and
  // nothing arrives twice.
  fs::remove(class_folder / "HISTORY.SENT");
  // A new sender, made after the mark was removed, has no record of what was sent and starts from
  // the first line. It is called directly, since nothing new is written here.
  history_store::HistorySender resender{server.conninfo(), history_file, "class7"};
  EXPECT_TRUE(resender.send_pending());
  // Still nine ids and not eighteen: the comparison would fail on a single repeated line.
  EXPECT_EQ(ids_of(stored()), std::multiset<std::string>(ids.begin(), ids.end()));
}

}  // namespace
