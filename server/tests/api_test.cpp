// The API without a socket: who may do what, what a refused request leaves, what a resend
// stores, the throttle, on a real store (SQLite in a scratch folder) and a clock of the test's.

#include "api.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "drillkit/answer_history.h"
#include "secrets.h"
#include "server_harness.h"

namespace school_server {
namespace {

using nlohmann::json;

// Each entry is written as a line and parsed again, so that it sits in the array as a JSON object
// and not as a quoted string. The array is made explicitly: with no entries the body is
// {"lines":[]}, where a default json would give null.
std::string lines_body(const std::vector<drillkit::HistoryEntry>& entries) {
  json lines = json::array();
  for (const auto& entry : entries) lines.push_back(json::parse(drillkit::history_line(entry)));
  return json{{"lines", lines}}.dump();
}

// Each test gets a fresh fixture, and so a store, a clock and an Api of its own. The caller is
// whatever authorization_, cookie_ and csrf_ hold: call() copies them into every request, and a
// test changes caller by setting or clearing them.
class ApiTest : public ::testing::Test {
 protected:
  // The order matters: migrate() makes the tables, and a class row refers to its teacher's row, so
  // the teachers come before the classes.
  void SetUp() override {
    ASSERT_TRUE(init_secrets());
    store_.migrate();
    // The passwords follow one pattern, "ann-password" for ann, which log_in_as() builds again
    // from the name.
    for (const char* name : {"ann", "ben"})
      store_.set_teacher(name, *password_hash(std::string(name) + "-password"));
    // The store keeps a code without its dash, so this is the class that K7Q-4MZP joins.
    class_id_ = store_.add_class(store_.teacher("ann")->id, "Class 7A", "K7Q4MZP")->id;
    bens_class_ = store_.add_class(store_.teacher("ben")->id, "Class 8", "XYZ2345")->id;
  }

  // Splits the target as an HTTP server would: "/history?after=1" becomes the path "/history" and
  // a query decoded from "after=1". With no question mark, find() gives npos and substr() keeps
  // the whole path. Calls share one address unless told otherwise, so their failed tries add up
  // for the throttle.
  ApiResponse call(const std::string& method, const std::string& path, const std::string& body = "",
                   const std::string& address = "10.0.0.1") {
    ApiRequest request;
    request.method = method;
    const std::size_t question = path.find('?');
    request.path = path.substr(0, question);
    if (question != std::string::npos) request.query = decoded_query(path.substr(question + 1));
    request.body = body;
    request.content_type = "application/json";
    request.authorization = authorization_;
    request.cookie = cookie_;
    request.csrf_token = csrf_;
    request.host = "school.test";
    request.remote_address = address;
    return api_.handle(request);
  }
  // Returns the bare token and leaves authorization_ alone; the caller adds "Bearer ". The check
  // is an EXPECT because gtest's ASSERT macros only work in functions that return void.
  std::string join(const std::string& code) {
    const ApiResponse answer = call("POST", "/api/v1/join", json{{"class_code", code}}.dump());
    EXPECT_EQ(answer.status, 201) << answer.body;
    return json::parse(answer.body).value("device_token", "");
  }
  // Only sends the request: cookie_ and csrf_ stay as they were, so a test can log in again
  // without changing who it is.
  ApiResponse login(const std::string& name, const std::string& password,
                    const std::string& address = "10.0.0.1") {
    return call("POST", "/api/v1/login", json{{"name", name}, {"password", password}}.dump(),
                address);
  }
  // A failed ASSERT here leaves this function only; the test that called it runs on.
  void log_in_as(const std::string& name) {
    const ApiResponse answer = login(name, name + "-password");
    ASSERT_EQ(answer.status, 200) << answer.body;
    // Keeps what a browser would send back, the name=value part before the first semicolon,
    // without the attributes.
    for (const auto& [header, value] : answer.headers)
      if (header == "Set-Cookie") cookie_ = value.substr(0, value.find(';'));
    // The CSRF token comes in the body, apart from the cookie, and goes back as a separate field
    // of the request.
    csrf_ = json::parse(answer.body)["csrf_token"];
  }
  // Asks the store directly, so the count does not depend on the API under test. It covers ann's
  // class only.
  std::size_t stored_lines() { return store_.history(class_id_, 0, std::nullopt).size(); }

  // Members are made in this order and destroyed in reverse: the store needs the scratch setting,
  // the Api needs the store, and the store is gone before its scratch folder is.
  testing::ScratchStore scratch_{testing::Backend::sqlite};
  Store store_{scratch_.setting(), 2};
  // A fixed time in milliseconds, in January 2027. It moves only when a test adds to it.
  std::int64_t now_ms_ = 1'800'000'000'000;
  // The clock reads now_ms_ anew at each call, so a test that moves it needs no real waiting.
  Api api_{store_, ApiSettings{}, [this] { return now_ms_; }};
  std::int64_t class_id_ = 0, bens_class_ = 0;
  std::string authorization_, cookie_, csrf_;
};

TEST_F(ApiTest, ADeviceJoinsByCodeInAnyCaseAndWithOrWithoutTheDash) {
  // Lower case, a missing dash and blanks around the code all lead to the same class.
  for (const char* typed : {"K7Q-4MZP", "k7q4mzp", " k7q-4MZP "}) {
    const ApiResponse answer = call(
        "POST", "/api/v1/join", json{{"class_code", typed}, {"device_name", "Lab PC 12"}}.dump());
    EXPECT_EQ(answer.status, 201) << typed << ": " << answer.body;
    EXPECT_EQ(json::parse(answer.body)["class"]["id"], class_id_);
  }
  // One letter off, one letter short and quite another code get the same 404. These are three
  // failed tries from one address, below the five that would turn the next answer into a 429.
  for (const char* wrong : {"K7Q-4MZQ", "K7Q-4MZ", "I0O-1LLL"})
    EXPECT_EQ(call("POST", "/api/v1/join", json{{"class_code", wrong}}.dump()).status, 404)
        << wrong;
  // A code of the wrong JSON type is a malformed request, not an unknown code.
  EXPECT_EQ(call("POST", "/api/v1/join", R"({"class_code": 7})").status, 400);
}

TEST_F(ApiTest, LinesAreAcknowledgedByIdAndAResendStoresNothingTwice) {
  authorization_ = "Bearer " + join("K7Q-4MZP");
  const auto problem = testing::sample_history_entry(drillkit::EntryKind::problem);
  const auto run = testing::sample_history_entry(drillkit::EntryKind::run);
  ApiResponse answer = call("POST", "/api/v1/lines", lines_body({problem, run}));
  ASSERT_EQ(answer.status, 200) << answer.body;
  // The inner parentheses keep the preprocessor from splitting the macro's arguments at the comma
  // inside the braces.
  EXPECT_EQ(json::parse(answer.body)["acknowledged"], (json{problem.id, run.id}));
  // The resent line is acknowledged like a new one although nothing is added, so the count below
  // stays at 2.
  answer = call("POST", "/api/v1/lines", lines_body({run}));
  EXPECT_EQ(json::parse(answer.body)["acknowledged"], (json{run.id}));
  EXPECT_EQ(stored_lines(), 2u);
  // The scored run is the class record's; the device reads it back by the student's names.
  answer = call("POST", "/api/v1/progress", R"({"last_name": "Lee", "first_name": "Ann"})");
  // Two digits a slot, tries before right answers: the first four pairs are program 1, levels 1
  // and 2, so the 05 and 04 that follow are 5 tries and 4 right for program 2, level 1.
  EXPECT_EQ(json::parse(answer.body)["scores"], "00000000050400000000000000000000");
  answer = call("POST", "/api/v1/progress", R"({"last_name": "Ng", "first_name": "Bo"})");
  // A student without results gets 32 zeros, not an error.
  EXPECT_EQ(json::parse(answer.body)["scores"], std::string(32, '0'));
}

TEST_F(ApiTest, ABatchWithOneBadLineIsRefusedWhole) {
  authorization_ = "Bearer " + join("K7Q-4MZP");
  // The bad line is the second of the batch, behind a good one, so an API that stored lines as it
  // went would leave one behind.
  auto bad = testing::sample_history_entry(drillkit::EntryKind::problem);
  bad.tutor = "chess";
  const ApiResponse answer =
      call("POST", "/api/v1/lines",
           lines_body({testing::sample_history_entry(drillkit::EntryKind::problem), bad}));
  EXPECT_EQ(answer.status, 400);
  EXPECT_NE(json::parse(answer.body)["error"].get<std::string>().find("line 1:"), std::string::npos)
      << answer.body;
  EXPECT_EQ(stored_lines(), 0u);
}

TEST_F(ApiTest, RecordsFillTheClassRecordOnce) {
  authorization_ = "Bearer " + join("K7Q-4MZP");
  const std::string body =
      R"({"records": [{"id": "0123456789abcdef0123456789abcdef", "last_name": "Lee", "first_name": "Ann",
          "scores": "04030000000000000000000000000000"}]})";
  // The same record goes twice under one id, and both sends must be acknowledged.
  for (int send = 0; send < 2; ++send) {
    const ApiResponse answer = call("POST", "/api/v1/records", body);
    ASSERT_EQ(answer.status, 200) << answer.body;
    EXPECT_EQ(json::parse(answer.body)["acknowledged"], json{"0123456789abcdef0123456789abcdef"});
  }
  // The scores begin with 04 and 03, 4 tries and 3 right for program 1, level 1. Slot 0 is still 4
  // after the second send, not 8.
  EXPECT_EQ(store_.student_scores(class_id_, {"Lee", "Ann"})[0], 4);
}

// Who may read and change what: each row a caller and a request, and the status they get.
TEST_F(ApiTest, EachCallerReachesOnlyWhatIsTheirs) {
  // The device joins before the login, and the teacher's cookie and CSRF token are copied out,
  // because the loop below overwrites the members they came from.
  const std::string device = "Bearer " + join("K7Q-4MZP");
  log_in_as("ann");
  const std::string anns_cookie = cookie_, anns_csrf = csrf_;
  const std::string own = "/api/v1/classes/" + std::to_string(class_id_);
  const std::string bens = "/api/v1/classes/" + std::to_string(bens_class_);
  struct Case {
    const char* name;
    std::string authorization, cookie, csrf, method, path;
    int status;
  };
  // A caller who is not recognised gets 401. One who is known but may not do this, or who changes
  // something without the right CSRF token, gets 403. Another teacher's class gives 404, just as a
  // class that does not exist, so the answer does not reveal that it is there. The row that really
  // changes the class code comes after the device's rows.
  const std::vector<Case> cases = {
      {"a device sends lines", device, "", "", "POST", "/api/v1/lines", 200},
      {"a device reads the class list", device, "", "", "GET", "/api/v1/roster", 200},
      {"a device reads the history", device, "", "", "GET", own + "/history", 403},
      {"a device reads the class table", device, "", "", "GET", own + "/table", 403},
      {"a device lists the classes", device, "", "", "GET", "/api/v1/classes", 403},
      {"a device lists the class's devices", device, "", "", "GET", own + "/devices", 403},
      {"an unknown token sends lines", "Bearer not-a-token", "", "", "POST", "/api/v1/lines", 401},
      {"no token sends lines", "", "", "", "POST", "/api/v1/lines", 401},
      {"a teacher's session is no device token", "", anns_cookie, anns_csrf, "POST",
       "/api/v1/lines", 401},
      {"nobody reads a class", "", "", "", "GET", own + "/history", 401},
      {"the teacher reads her class", "", anns_cookie, "", "GET", own + "/history", 200},
      {"the teacher lists her class's devices", "", anns_cookie, "", "GET", own + "/devices", 200},
      {"the teacher reads another's class", "", anns_cookie, "", "GET", bens + "/history", 404},
      {"the teacher lists another's devices", "", anns_cookie, "", "GET", bens + "/devices", 404},
      {"the teacher changes another's code", "", anns_cookie, anns_csrf, "POST", bens + "/code",
       404},
      {"a class that is not there", "", anns_cookie, "", "GET", "/api/v1/classes/999/table", 404},
      {"a change without the CSRF token", "", anns_cookie, "", "POST", own + "/code", 403},
      {"a change with another CSRF token", "", anns_cookie, "x" + anns_csrf, "POST", own + "/code",
       403},
      {"a change with the CSRF token", "", anns_cookie, anns_csrf, "POST", own + "/code", 200},
      {"a made-up session", "", "drill_session=forged", "", "GET", "/api/v1/session", 401},
  };
  for (const Case& test_case : cases) {
    // All three are set for each row, so no credential carries over from the row before.
    authorization_ = test_case.authorization;
    cookie_ = test_case.cookie;
    csrf_ = test_case.csrf;
    // Lines need a body that parses even when there are none to store; the other rows send
    // nothing.
    const std::string body = test_case.path == "/api/v1/lines" ? lines_body({}) : "";
    const ApiResponse answer = call(test_case.method, test_case.path, body);
    EXPECT_EQ(answer.status, test_case.status) << test_case.name << ": " << answer.body;
    if (answer.status >= 400) {
      EXPECT_TRUE(json::parse(answer.body).contains("error")) << test_case.name;
    }
  }
}

TEST_F(ApiTest, ABodyThatIsNotSaidToBeJsonIsRefused) {
  // Built by hand because call() always says application/json. Both requests carry the same right
  // password, so only the content type decides.
  ApiRequest request;
  request.method = "POST";
  request.path = "/api/v1/login";
  request.body = R"({"name": "ann", "password": "ann-password"})";
  request.content_type = "text/plain";  // what a form of another site can send unasked
  EXPECT_EQ(api_.handle(request).status, 415);
  // A charset parameter after the media type must not get the request refused.
  request.content_type = "application/json; charset=utf-8";
  EXPECT_EQ(api_.handle(request).status, 200);
}

TEST_F(ApiTest, LoginSetsAStrictCookieAndLogoutEndsIt) {
  log_in_as("ann");
  const ApiResponse session = call("GET", "/api/v1/session");
  ASSERT_EQ(session.status, 200);
  EXPECT_EQ(json::parse(session.body)["teacher"], "ann");
  // A second session for ann, made only to read its headers. cookie_ still holds the first one,
  // which the logout below ends.
  const ApiResponse answer = login("ann", "ann-password");
  const auto cookie = std::find_if(answer.headers.begin(), answer.headers.end(),
                                   [](const auto& header) { return header.first == "Set-Cookie"; });
  ASSERT_NE(cookie, answer.headers.end());
  for (const char* part : {"HttpOnly", "SameSite=Strict", "Path=/"})
    EXPECT_NE(cookie->second.find(part), std::string::npos) << part;
  EXPECT_EQ(cookie->second.find("Secure"), std::string::npos) << "plain HTTP: no Secure";
  EXPECT_EQ(call("POST", "/api/v1/logout").status, 200);
  // The old cookie is still sent, so the 401 shows that the server ended the session, not merely
  // that the browser was told to forget it.
  EXPECT_EQ(call("GET", "/api/v1/session").status, 401);
  EXPECT_EQ(login("ann", "wrong").status, 401);
  // An unknown name and a wrong password give the same message, so a login does not tell which
  // teachers exist. With the line above, these make three failed tries, still under the throttle's
  // five.
  EXPECT_EQ(json::parse(login("nobody", "wrong").body)["error"],
            json::parse(login("ann", "wrong").body)["error"]);
}

TEST_F(ApiTest, TheCookieIsSecureWhereTheTeacherComesOverHttps) {
  struct Case {
    const char* name;
    bool tls;
    const char* public_url;
    bool secure;
  };
  // Either is enough for Secure: TLS on the request itself, or a public URL that begins with https
  // when a proxy ends the TLS and the request arrives as plain HTTP.
  const std::vector<Case> cases = {
      {"plain HTTP on this machine", false, "", false},
      {"HTTPS of the server's own", true, "", true},
      {"behind a reverse proxy that does TLS", false, "https://tutors.school.example/", true},
      {"plain HTTP in a classroom", false, "http://10.0.0.5:8080/", false},
  };
  for (const Case& test_case : cases) {
    // The settings are given when an Api is made, so each row makes its own; all of them share the
    // fixture's store and teachers.
    ApiSettings settings;
    settings.public_url = test_case.public_url;
    Api api{store_, settings, [this] { return now_ms_; }};
    ApiRequest request;
    request.method = "POST";
    request.path = "/api/v1/login";
    request.body = R"({"name": "ann", "password": "ann-password"})";
    request.content_type = "application/json";
    request.secure = test_case.tls;
    const ApiResponse answer = api.handle(request);
    ASSERT_EQ(answer.status, 200) << test_case.name << ": " << answer.body;
    const auto cookie =
        std::find_if(answer.headers.begin(), answer.headers.end(),
                     [](const auto& header) { return header.first == "Set-Cookie"; });
    ASSERT_NE(cookie, answer.headers.end()) << test_case.name;
    // The attributes only: the session's token is no part of a test's output.
    const std::string attributes = cookie->second.substr(cookie->second.find(';'));
    // Secure is expected as the last attribute, so one added after it would fail this check.
    EXPECT_EQ(attributes.ends_with("; Secure"), test_case.secure)
        << test_case.name << ": " << attributes;
  }
}

TEST_F(ApiTest, FiveFailedLoginsInAMinuteMakeTheNextTriesWait) {
  // Each failure counts against both the account ann and the address 10.0.0.1.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(login("ann", "wrong").status, 401);
  // Even the right password waits, from this address and for this account from any address.
  for (const char* address : {"10.0.0.1", "10.0.0.2"}) {
    const ApiResponse answer = login("ann", "ann-password", address);
    EXPECT_EQ(answer.status, 429) << address;
    // at() throws when there are no headers, where an index would read past the end.
    EXPECT_EQ(answer.headers.at(0).first, "Retry-After");
    EXPECT_GT(std::stoi(answer.headers.at(0).second), 0);
  }
  EXPECT_EQ(login("ben", "ben-password", "10.0.0.1").status, 429) << "the address waits too";
  EXPECT_EQ(login("ben", "ben-password", "10.0.0.3").status, 200);
  // The clock stood still during all the tries, so 61 seconds puts every one of them outside the
  // minute.
  now_ms_ += 61'000;
  EXPECT_EQ(login("ann", "ann-password").status, 200);
}

TEST_F(ApiTest, WrongClassCodesAreThrottledLikeLogins) {
  // A code of the right form that belongs to no class. All five come from call()'s default
  // address.
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(call("POST", "/api/v1/join", R"({"class_code": "222-2222"})").status, 404);
  // The right code is held back too, so guessing on during the wait gains nothing.
  EXPECT_EQ(call("POST", "/api/v1/join", R"({"class_code": "K7Q-4MZP"})").status, 429);
  now_ms_ += 61'000;
  EXPECT_EQ(call("POST", "/api/v1/join", R"({"class_code": "K7Q-4MZP"})").status, 201);
}

TEST_F(ApiTest, TheTeacherMakesClassesAndSeesTheirCodesAndLinks) {
  log_in_as("ann");
  const ApiResponse made = call("POST", "/api/v1/classes", R"({"name": "Class 7C"})");
  ASSERT_EQ(made.status, 201) << made.body;
  const json made_class = json::parse(made.body);
  const std::string code = made_class["code"];
  // Seven letters and digits and the dash, which stands after the third as in K7Q-4MZP.
  EXPECT_EQ(code.size(), 8u);
  EXPECT_EQ(code[3], '-');
  // No public URL is set here, so the link is built from the host that call() puts into the
  // request.
  EXPECT_EQ(made_class["join_link"], "http://school.test/?join=" + code);
  const json classes = json::parse(call("GET", "/api/v1/classes").body);
  // Class 7A from SetUp() and the new one; ben's Class 8 is not listed.
  ASSERT_EQ(classes.size(), 2u);
  EXPECT_EQ(classes[1]["name"], "Class 7C");
  for (const char* field :
       {"id", "name", "code", "join_link", "students", "lines", "pins", "devices"})
    EXPECT_TRUE(classes[0].contains(field)) << field;
  // A new code: the old one stops joining.
  const std::string path = "/api/v1/classes/" + std::to_string(class_id_) + "/code";
  // The request has no body: the server picks the new code itself and returns it.
  const std::string new_code = json::parse(call("POST", path).body)["code"];
  EXPECT_NE(new_code, "K7Q-4MZP");
  EXPECT_EQ(call("POST", "/api/v1/join", R"({"class_code": "K7Q-4MZP"})").status, 404);
  EXPECT_EQ(call("POST", "/api/v1/join", json{{"class_code", new_code}}.dump()).status, 201);
}

TEST_F(ApiTest, TheRosterGoesToTheDevicesAndClashesAreRefused) {
  log_in_as("ann");
  const std::string path = "/api/v1/classes/" + std::to_string(class_id_) + "/roster";
  // Cut to 15 and 7 characters, both students become "Montgomery-Smit" and "Annabel". Their
  // results would meet under one name, so the list is refused with a 409.
  const ApiResponse clash = call("PUT", path, R"({"students": [
      {"last_name": "Montgomery-Smithson", "first_name": "Annabelle"},
      {"last_name": "Montgomery-Smithers", "first_name": "Annabella"}]})");
  EXPECT_EQ(clash.status, 409) << clash.body;
  // The message gives both full names, so the teacher can see which two students clash.
  for (const char* name : {"Annabelle Montgomery-Smithson", "Annabella Montgomery-Smithers"})
    EXPECT_NE(clash.body.find(name), std::string::npos) << clash.body;
  const ApiResponse put =
      call("PUT", path, R"({"students": [{"last_name": "Lee", "first_name": "Ann"},
      {"last_name": "Montgomery-Smithson", "first_name": "Annabelle"}]})");
  ASSERT_EQ(put.status, 200) << put.body;
  // Without the cookie the next requests carry the device's token alone, so it is the device that
  // reads the list.
  cookie_.clear();
  authorization_ = "Bearer " + join("K7Q-4MZP");
  const json roster = json::parse(call("GET", "/api/v1/roster").body);
  EXPECT_EQ(roster["class"]["name"], "Class 7A");
  EXPECT_EQ(roster["pins"], false);
  ASSERT_EQ(roster["students"].size(), 2u);
  // The class list gives the shortened names as well, the ones under which a student's lines and
  // records are kept.
  EXPECT_EQ(roster["students"][1]["record_last_name"], "Montgomery-Smit");
  EXPECT_EQ(roster["students"][1]["record_first_name"], "Annabel");
}

TEST_F(ApiTest, TheTeacherReadsTheClassAndRemovesAStudent) {
  authorization_ = "Bearer " + join("K7Q-4MZP");
  // Three lines: a problem and a run of Ann Lee, then a run of Ann Ng. The counts below rest on
  // these.
  call("POST", "/api/v1/lines",
       lines_body({testing::sample_history_entry(drillkit::EntryKind::problem),
                   testing::sample_history_entry(drillkit::EntryKind::run),
                   testing::sample_history_entry(drillkit::EntryKind::run, "Ng")}));
  // From here on the teacher asks, so the device's token must not go along.
  authorization_.clear();
  log_in_as("ann");
  const std::string path = "/api/v1/classes/" + std::to_string(class_id_);
  // Skips the first of the three lines, which leaves two, each ended by a newline.
  const ApiResponse history = call("GET", path + "/history?after=1");
  EXPECT_EQ(history.content_type, "application/x-ndjson");
  EXPECT_EQ(std::count(history.body.begin(), history.body.end(), '\n'), 2);
  EXPECT_EQ(call("GET", path + "/history?after=x").status, 400);
  const ApiResponse records = call("GET", path + "/records");
  // Fixed columns without separators: the last name padded to 15, the first name to 7, then 32
  // digits, 54 characters a student. The records follow each other with no line end, Lee before
  // Ng.
  EXPECT_EQ(records.body,
            "Lee            Ann    00000000050400000000000000000000"
            "Ng             Ann    00000000050400000000000000000000");
  EXPECT_NE(call("GET", path + "/table?format=csv").body.find("record,last_name,first_name"),
            std::string::npos);
  // The student is asked for as first name, then last name, with the blank encoded as %20.
  const ApiResponse report = call("GET", path + "/report?student=Ann%20Lee&from=2026-03-01");
  EXPECT_EQ(report.status, 200);
  EXPECT_NE(report.body.find("Student: Ann Lee."), std::string::npos);
  EXPECT_EQ(call("GET", path + "/report?from=yesterday").status, 400);
  const json exported =
      json::parse(call("GET", path + "/students/export?last_name=Ng&first_name=Ann").body);
  EXPECT_EQ(exported["format"], "drilltutors student data 1");
  EXPECT_EQ(exported["student"], (json{{"last_name", "Ng"}, {"first_name", "Ann"}}));
  EXPECT_EQ(exported["history"].size(), 1u);
  // An ASSERT, because the lines below index the first record.
  ASSERT_EQ(exported["records"].size(), 1u);
  EXPECT_EQ(exported["records"][0]["results"][0]["tutor"], "timesign");
  // The same 5 tries that stand as 05 in the digits above.
  EXPECT_EQ(exported["records"][0]["results"][0]["tries"], 5);
  // The class has had no list put in, so the export says null here instead of leaving the field
  // out.
  EXPECT_TRUE(exported["class_list"].is_null());
  const ApiResponse removed = call("DELETE", path + "/students?last_name=Ng&first_name=Ann");
  EXPECT_EQ(json::parse(removed.body)["removed"]["lines"], 1);
  // Only Ng's line is gone; both of Lee's stay.
  EXPECT_EQ(stored_lines(), 2u);
}

TEST_F(ApiTest, AStoreThatCannotBeReachedIsA503WithRetryAfter) {
  // libpq takes a host that begins with a slash as the folder of a Unix socket, so the connection
  // fails on this machine without any network. Making the Store must not fail yet: the fault has
  // to arise inside handle().
  Store unreachable("postgresql:host=/nonexistent-folder dbname=none connect_timeout=1", 1);
  Api api(unreachable, ApiSettings{}, [] { return std::int64_t{0}; });
  ApiRequest request;
  request.method = "POST";
  request.path = "/api/v1/lines";
  // Whether this token is known cannot be told without the store, so the answer must be 503, not
  // 401.
  request.authorization = "Bearer token";
  request.body = lines_body({});
  request.content_type = "application/json";
  const ApiResponse answer = api.handle(request);
  EXPECT_EQ(answer.status, 503);
  // Stops the test before headers[0] is read from an empty list.
  ASSERT_FALSE(answer.headers.empty());
  EXPECT_EQ(answer.headers[0], (std::pair<std::string, std::string>{"Retry-After", "5"}));
}

}  // namespace
}  // namespace school_server
