// The devices against the real school server on a loopback port: tutors (the desktop's and
// the node runner's) sending their lessons, two devices and a resend, the store stopped and
// started again, the launcher's class list and progress from the server, and the teacher's
// report through the server.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "drillkit/answer_history.h"
#include "drillkit_testing/files.h"
#include "drillkit_testing/program_run.h"
#include "drillkit_testing/scratch_folder.h"
#include "history_store/teacher_session.h"
#include "server_harness.h"

namespace {

namespace fs = std::filesystem;
using school_server::testing::Backend;
using school_server::testing::ScratchStore;
using school_server::testing::ServerProcess;

// A numline quiz of two problems answered "99" (never right), then another set, then stop.
const std::string two_quizzes =
    "3299{enter}n 99{enter}n 1"
    "3299{enter}n 99{enter}n 4";

// One user's account on one device: a class folder and a state folder (where the device token
// is kept) of its own.
struct Device {
  fs::path class_folder;
  fs::path state;
};

std::multiset<std::string> ids_in(const std::string& history) {
  std::multiset<std::string> ids;
  for (const auto& entry : drillkit::read_history_text(history).entries) ids.insert(entry.id);
  return ids;
}

class SchoolServer : public ::testing::Test {
 protected:
  explicit SchoolServer(Backend backend = Backend::sqlite) : store(backend) {}

  void SetUp() override {
    if (!store.skip_reason().empty()) GTEST_SKIP() << store.skip_reason();
    school = school_server::testing::make_school(store.setting(), "Class 7A");
    ASSERT_FALSE(school.class_code.empty());
    server = std::make_unique<ServerProcess>(std::vector<std::string>{"--store", store.setting()});
    ASSERT_FALSE(server->url().empty()) << server->error_output();
  }

  Device device(const std::string& name) {
    Device made{scratch / name / "class", scratch / name / "state"};
    fs::create_directories(made.class_folder);
    return made;
  }

  drillkit_testing::ProgramOutput run(const fs::path& program, const Device& on,
                                      std::vector<std::string> arguments) {
    arguments.insert(arguments.end(),
                     {"--class-folder", on.class_folder.string(), "--history-server", server->url(),
                      "--class-code", school.class_code});
    return drillkit_testing::run_built_program(
        {.program = program,
         .arguments = arguments,
         .folder = on.class_folder,
         .environment = {{"XDG_STATE_HOME", on.state.string()},
                         {"XDG_CONFIG_HOME", (scratch / "no-config").string()}}});
  }

  drillkit_testing::ProgramOutput lesson(const Device& on, const std::string& first_name = "Ann",
                                         const fs::path& bin = DRILL_BIN_DIR) {
    return run(
        bin / "numline", on,
        {"--headless", "--first-name", first_name, "--last-name", "Lee", "--keys", two_quizzes});
  }

  // Every line the server keeps for the class, as the teacher downloads it.
  std::string server_history() {
    history_store::TeacherSession session{server->url(), ""};
    EXPECT_EQ(session.log_in("teacher", school.password), "");
    std::string error;
    const auto classes = session.classes(error);
    EXPECT_TRUE(classes && classes->size() == 1) << error;
    if (!classes || classes->empty()) return {};
    return session.class_history(classes->front().id, error).value_or("");
  }

  ScratchStore store;
  school_server::testing::ScratchSchool school;
  std::unique_ptr<ServerProcess> server;
  drillkit_testing::ScratchFolder scratch;
};

// The tutors of the desktop and of the browser build under node send the same way.
std::vector<std::pair<std::string, fs::path>> tutor_builds() {
  std::vector<std::pair<std::string, fs::path>> builds{{"desktop", DRILL_BIN_DIR}};
#ifdef DRILL_WEB_PROGRAMS
  builds.emplace_back("node runner", DRILL_WEB_PROGRAMS);
#endif
  return builds;
}

TEST_F(SchoolServer, TutorsSendTheirLessonsAndJoinOncePerUser) {
  std::multiset<std::string> expected;
  for (const auto& [name, bin] : tutor_builds()) {
    SCOPED_TRACE(name);
    const Device here = device(name);
    const fs::path token = here.state / "drilltutors" / "school-device.json";
    std::vector<std::string> tokens;
    std::string said;
    for (int run = 1; run <= 2; ++run) {
      const auto output = lesson(here, "Ann", bin);
      EXPECT_EQ(output.status, 0) << output.err;
      EXPECT_EQ(output.err, "");
      said += output.out + output.err;
      tokens.push_back(drillkit_testing::read_file(token));
    }
    EXPECT_EQ(tokens[0], tokens[1]) << "the second run joins no more";
    const std::string secret = nlohmann::json::parse(tokens[0]).value("device_token", "");
    EXPECT_FALSE(secret.empty());
    EXPECT_EQ(said.find(secret), std::string::npos) << "the token is never shown";
    struct stat info {};
    ASSERT_EQ(::stat(token.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const std::string local = drillkit_testing::read_file(here.class_folder / "HISTORY.JSONL");
    const auto ids = ids_in(local);
    EXPECT_EQ(ids.size(), 12u) << "2 runs x 2 sets x (2 problems and the run)";
    expected.insert(ids.begin(), ids.end());
    // Sent whole: the mark is at the file's end.
    EXPECT_EQ(drillkit_testing::read_file(here.class_folder / "HISTORY.SENT"),
              std::to_string(local.size()) + "\n");
  }
  // Each build's lines once, and nothing else.
  EXPECT_EQ(ids_in(server_history()), expected);
}

}  // namespace
