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
    url = server->url();
  }

  Device device(const std::string& name) {
    Device made{scratch / name / "class", scratch / name / "state"};
    fs::create_directories(made.class_folder);
    return made;
  }

  drillkit_testing::ProgramOutput run(const fs::path& program, const Device& on,
                                      std::vector<std::string> arguments) {
    arguments.insert(arguments.end(), {"--class-folder", on.class_folder.string(),
                                       "--history-server", url, "--class-code", school.class_code});
    return drillkit_testing::run_built_program(
        {.program = program,
         .arguments = arguments,
         .folder = on.class_folder,
         .environment = {{"XDG_STATE_HOME", on.state.string()},
                         {"XDG_CONFIG_HOME", (scratch / "config").string()}}});
  }

  drillkit_testing::ProgramOutput lesson(const Device& on, const std::string& first_name = "Ann",
                                         const fs::path& bin = DRILL_BIN_DIR) {
    return run(
        bin / "numline", on,
        {"--headless", "--first-name", first_name, "--last-name", "Lee", "--keys", two_quizzes});
  }

  // Every line the server keeps for the class, as the teacher downloads it.
  std::string server_history() { return server_history_over_tls(""); }
  std::string server_history_over_tls(const std::string& ca_file) {
    history_store::TeacherSession session{server->url(), ca_file};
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
  std::string url;  // the server's, also once it has gone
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

// The record of Ann Lee in a class file, or "" when it has none.
std::string record_of_ann(const fs::path& class_folder) {
  const std::string file = drillkit_testing::read_file(class_folder / "STUDENTS.DAT");
  for (std::size_t at = 0; at + 54 <= file.size(); at += 54)
    if (file.compare(at, 22, "Lee            Ann    ") == 0) return file.substr(at, 54);
  return "";
}

TEST_F(SchoolServer, TwoDevicesAResendAndTheProgressOnTheOtherDevice) {
  const Device lab_pc = device("lab-pc");
  const Device laptop = device("laptop");
  ASSERT_EQ(lesson(lab_pc, "Ann").status, 0);
  ASSERT_EQ(lesson(laptop, "Ben").status, 0);
  // The lab PC's mark is lost (a folder copied back from a backup): its next send goes from
  // the start, and the server keeps each line once.
  fs::remove(lab_pc.class_folder / "HISTORY.SENT");
  ASSERT_EQ(lesson(lab_pc, "Ann").status, 0);
  std::multiset<std::string> expected;
  for (const Device& one : {lab_pc, laptop}) {
    const auto ids = ids_in(drillkit_testing::read_file(one.class_folder / "HISTORY.JSONL"));
    expected.insert(ids.begin(), ids.end());
  }
  EXPECT_EQ(ids_in(server_history()), expected);

  // Ann on the laptop, where she never had a lesson: the launcher shows her progress from the
  // server's class record, the same as on the lab PC, and keeps it in the laptop's class file.
  const std::string on_the_lab_pc = record_of_ann(lab_pc.class_folder);
  ASSERT_NE(on_the_lab_pc, "");
  EXPECT_EQ(record_of_ann(laptop.class_folder), "");
  const auto launcher = run(fs::path(DRILL_BIN_DIR) / "menu", laptop,
                            {"--headless", "--first-name", "Ann", "--last-name", "Lee",
                             "--screen-text", (scratch / "menu.txt").string()});
  EXPECT_EQ(launcher.status, 3) << launcher.err;
  EXPECT_EQ(launcher.err, "");
  EXPECT_EQ(record_of_ann(laptop.class_folder), on_the_lab_pc);
  const std::string screen = drillkit_testing::read_file(scratch / "menu.txt");
  EXPECT_NE(screen.find("tried"), std::string::npos) << screen;
}

TEST_F(SchoolServer, ALineTheServerRefusesHoldsBackNoOther) {
  const Device here = device("lab-pc");
  // A name longer than the server keeps (the tutor stops at it with WORD TOO LONG): the lines
  // written before are refused, each said once, and stay here.
  const auto refused = lesson(here, std::string(300, 'A'));
  EXPECT_EQ(refused.status, 4) << refused.err;
  const auto kept = ids_in(drillkit_testing::read_file(here.class_folder / "HISTORY.JSONL")).size();
  EXPECT_GT(kept, 0u);
  const auto said = drillkit_testing::text_lines(refused.err);
  EXPECT_EQ(said.size(), kept) << refused.err;
  for (const std::string& line : said)
    EXPECT_NE(line.find("is kept here only: the school server refuses it"), std::string::npos)
        << line;
  // The lines after them go on as ever.
  const auto next = lesson(here, "Ann");
  EXPECT_EQ(next.status, 0);
  EXPECT_EQ(next.err, "");
  const std::string local = drillkit_testing::read_file(here.class_folder / "HISTORY.JSONL");
  EXPECT_EQ(drillkit_testing::read_file(here.class_folder / "HISTORY.SENT"),
            std::to_string(local.size()) + "\n");
  const auto stored = drillkit::read_history_text(server_history()).entries;
  EXPECT_EQ(stored.size(), 6u);
  for (const auto& entry : stored) EXPECT_EQ(entry.first_name, "Ann");
}

TEST_F(SchoolServer, TheLauncherKeepsTheClassListFromTheServer) {
  // The teacher's roster on the server.
  const auto login = school_server::testing::http_call(
      server->port(), "POST", "/api/v1/login",
      nlohmann::json{{"name", "teacher"}, {"password", school.password}}.dump(),
      {{"Content-Type", "application/json"}});
  ASSERT_EQ(login.status, 200) << login.body;
  const std::string cookie =
      login.header("set-cookie").substr(0, login.header("set-cookie").find(';'));
  const std::string csrf = nlohmann::json::parse(login.body).value("csrf_token", "");
  const auto classes = school_server::testing::http_call(server->port(), "GET", "/api/v1/classes",
                                                         "", {{"Cookie", cookie}});
  const long class_id = nlohmann::json::parse(classes.body).at(0).at("id").get<long>();
  const nlohmann::json roster = {{"pins", false},
                                 {"students",
                                  {{{"first_name", "Zoé"}, {"last_name", "Müller"}},
                                   {{"first_name", "Christopher"}, {"last_name", "Robinson"}}}}};
  const auto put = school_server::testing::http_call(
      server->port(), "PUT", "/api/v1/classes/" + std::to_string(class_id) + "/roster",
      roster.dump(),
      {{"Cookie", cookie}, {"X-CSRF-Token", csrf}, {"Content-Type", "application/json"}});
  ASSERT_EQ(put.status, 200) << put.body;

  const Device here = device("lab-pc");
  const fs::path list = here.class_folder / "CLASSLIST.CSV";
  const auto launcher = run(fs::path(DRILL_BIN_DIR) / "menu", here,
                            {"--headless", "--screen-text", (scratch / "menu.txt").string()});
  EXPECT_EQ(launcher.status, 3) << launcher.err;
  const std::string kept = drillkit_testing::read_file(list);
  EXPECT_NE(kept.find("Zoé,Müller"), std::string::npos) << kept;
  EXPECT_NE(kept.find("Christopher,Robinson,Christo,Robinson"), std::string::npos) << kept;
  const std::string screen = drillkit_testing::read_file(scratch / "menu.txt");
  EXPECT_NE(screen.find("Robinson"), std::string::npos) << "offered to pick:\n" << screen;

  // Offline the launcher offers the list it kept.
  server.reset();
  const auto offline = run(fs::path(DRILL_BIN_DIR) / "menu", here, {"--headless"});
  EXPECT_EQ(offline.status, 3);
  EXPECT_EQ(drillkit_testing::read_file(list), kept);
}

TEST_F(SchoolServer, TheTeachersReportGoesThroughTheServer) {
  ASSERT_EQ(lesson(device("lab-pc"), "Ann").status, 0);
  const struct {
    const char* name;
    std::string password;
    int status;
    const char* says;
  } cases[] = {
      {"the teacher's password", school.password + "\n", 0, ""},
      {"a wrong password", "not-the-password\n", 1, "cannot log in"},
      {"no password", "", 1, "no password"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(scratch / "school.html");
    const auto output = drillkit_testing::run_built_program(
        {.program = fs::path(DRILL_BIN_DIR) / "students",
         .arguments = {"--report", "school.html", "--from-server", server->url(), "--teacher",
                       "teacher"},
         .folder = scratch.path(),
         .environment = {{"XDG_CONFIG_HOME", (scratch / "no-config").string()}},
         .input = c.password});
    EXPECT_EQ(output.status, c.status) << output.err;
    EXPECT_NE(output.err.find(c.says), std::string::npos) << output.err;
    EXPECT_EQ((output.out + output.err).find(school.password), std::string::npos);
    if (c.status != 0) {
      EXPECT_FALSE(fs::exists(scratch / "school.html"));
      continue;
    }
    const std::string page = drillkit_testing::read_file(scratch / "school.html");
    EXPECT_NE(page.find("<h2>Ann Lee (Class 7A)</h2>"), std::string::npos);
    EXPECT_NE(page.find("6 lines read, 0 damaged"), std::string::npos);
  }
}

TEST_F(SchoolServer, OverHttpsOnlyToAServerWhoseCertificateIsTrusted) {
  const std::string certificate = (scratch / "cert.pem").string();
  const std::string key = (scratch / "key.pem").string();
  const std::string make =
      "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 -addext "
      "subjectAltName=IP:127.0.0.1 -keyout " +
      key + " -out " + certificate + " >/dev/null 2>&1";
  if (std::system(make.c_str()) != 0) GTEST_SKIP() << "openssl cannot make a certificate";
  server = std::make_unique<ServerProcess>(
      std::vector<std::string>{"--store", store.setting(), "--cert", certificate, "--key", key});
  ASSERT_NE(server->url().find("https://"), std::string::npos) << server->error_output();
  url = server->url();
  const struct {
    const char* name;
    std::string settings;  // the user's drilltutors.conf
    bool sent;
  } cases[] = {
      {"a certificate no authority of the system signed", "", false},
      {"the school's own authority named", "history_server_ca = " + certificate + "\n", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::create_directories(scratch / "config" / "drilltutors");
    drillkit_testing::write_file(scratch / "config" / "drilltutors" / "drilltutors.conf",
                                 c.settings);
    const Device here = device(c.sent ? "trusted" : "untrusted");
    const auto output = lesson(here);
    EXPECT_EQ(output.status, 0) << output.err;
    EXPECT_EQ(output.err.empty(), c.sent) << output.err;
    EXPECT_EQ(fs::exists(here.class_folder / "HISTORY.SENT"), c.sent);
    EXPECT_EQ(fs::exists(here.state / "drilltutors" / "school-device.json"), c.sent)
        << "no token goes to a server that is not trusted";
  }
  EXPECT_EQ(ids_in(server_history_over_tls(certificate)),
            ids_in(drillkit_testing::read_file(scratch / "trusted" / "class" / "HISTORY.JSONL")));
}

// The store of a school on PostgreSQL, stopped and started again under the running server.
class SchoolServerOnPostgres : public SchoolServer {
 protected:
  SchoolServerOnPostgres() : SchoolServer(Backend::postgresql) {}
};

TEST_F(SchoolServerOnPostgres, TheStoreDownAndBackLosesNothing) {
  const Device here = device("lab-pc");
  ASSERT_EQ(lesson(here).status, 0);
  ASSERT_TRUE(ScratchStore::stop_postgres());
  const auto while_down = lesson(here);
  ASSERT_TRUE(ScratchStore::start_postgres());
  EXPECT_EQ(while_down.status, 0);
  const auto said = drillkit_testing::text_lines(while_down.err);
  ASSERT_EQ(said.size(), 1u) << while_down.err;
  EXPECT_TRUE(said[0].starts_with("school server: ")) << said[0];
  // The next lesson sends what the last could not, before its own lines.
  ASSERT_EQ(lesson(here).status, 0);
  const auto local = ids_in(drillkit_testing::read_file(here.class_folder / "HISTORY.JSONL"));
  EXPECT_EQ(local.size(), 18u);
  EXPECT_EQ(ids_in(server_history()), local);
}

}  // namespace
