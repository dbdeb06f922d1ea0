// The real server program on a loopback port of the system's choice: its command line, the
// HTTP rules around the API, HTTPS, the site, a crash in the middle of sending, and a store
// that goes away and comes back.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <boost/asio.hpp>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <thread>

#include "drillkit/answer_history.h"
#include "drillkit_testing/scratch_folder.h"
#include "server_harness.h"

namespace school_server {
namespace {

using nlohmann::json;
using testing::Backend;
using testing::http_call;
using testing::ScratchStore;
using testing::ServerProcess;

// Goes through drillkit's own history_line, so the server gets the form that the tutors write.
// Each call has a new id.
json problem_line() {
  return json::parse(
      drillkit::history_line(testing::sample_history_entry(drillkit::EntryKind::problem)));
}

// Without a token there is no Authorization field, as join and login need it.
testing::Headers json_headers(const std::string& token = "") {
  testing::Headers headers{{"Content-Type", "application/json"}};
  if (!token.empty()) headers.emplace_back("Authorization", "Bearer " + token);
  return headers;
}

// Any status but 201 gives an empty token, so callers test for empty before they use it.
std::string join(unsigned short port, const std::string& code, bool tls = false) {
  const auto answer = http_call(port, "POST", "/api/v1/join", json{{"class_code", code}}.dump(),
                                json_headers(), tls);
  return answer.status == 201 ? json::parse(answer.body).value("device_token", "") : "";
}

// The lines the teacher downloads, as ids in order.
std::vector<std::string> stored_ids(unsigned short port, const std::string& password) {
  // Goes the way a teacher's browser does: log in, take the session cookie, find the class,
  // download its history. This way the tests check what can be got back out and not the store's
  // inner tables.
  const auto login =
      http_call(port, "POST", "/api/v1/login",
                json{{"name", "teacher"}, {"password", password}}.dump(), json_headers());
  // Keeps the name=value pair and drops the attributes after the first semicolon, since a Cookie
  // field carries only the pair.
  const std::string cookie =
      login.header("set-cookie").substr(0, login.header("set-cookie").find(';'));
  const auto classes = http_call(port, "GET", "/api/v1/classes", "", {{"Cookie", cookie}});
  // The first class is the right one because make_school adds just one.
  const std::int64_t id = json::parse(classes.body).at(0).at("id");
  const auto history = http_call(port, "GET", "/api/v1/classes/" + std::to_string(id) + "/history",
                                 "", {{"Cookie", cookie}});
  std::vector<std::string> ids;
  std::istringstream lines(history.body);
  // The history has one JSON object on each line. Ids are collected as they come, repeats
  // included, so that a caller can detect a line stored twice.
  for (std::string line; std::getline(lines, line);) ids.push_back(json::parse(line)["id"]);
  return ids;
}

class ServerProcessTest : public ::testing::Test {
 protected:
  // Must stay declared before school_: members are built in this order, and make_school needs the
  // store's setting.
  ScratchStore store_{Backend::sqlite};
  testing::ScratchSchool school_ = testing::make_school(store_.setting(), "Class 7A");
};

TEST_F(ServerProcessTest, AdministratorsCommands) {
  // Three characters, a hyphen and four more. A school that could not be made has an empty code
  // and stops the test here.
  ASSERT_EQ(school_.class_code.size(), 8u);
  // The password comes from standard input, never from an option.
  const auto empty =
      testing::run_server_command({"--store", store_.setting(), "--add-teacher", "cy"}, "");
  // Status 1 means that a well-formed command could not be carried out; the cases further down
  // expect 2, for a command line or setting that is refused as such.
  EXPECT_EQ(empty.status, 1);
  EXPECT_NE(empty.err.find("no password"), std::string::npos) << empty.err;
  // This counts on the step before: "cy" was refused for want of a password, so there is no such
  // teacher to give a class to.
  EXPECT_EQ(testing::run_server_command(
                {"--store", store_.setting(), "--add-class", "X", "--teacher", "cy"})
                .status,
            1);
  // make_school has already created the tables, so a second setup must succeed and change nothing.
  const auto again = testing::run_server_command({"--store", store_.setting(), "--init-store"});
  EXPECT_EQ(again.status, 0);
  EXPECT_NE(again.out.find("up to date"), std::string::npos) << again.out;
  const auto password = testing::run_server_command(
      {"--store", store_.setting(), "--add-teacher", "cy", "--password", "x"});
  EXPECT_EQ(password.status, 2) << "no such option";
  // Listening on all addresses without a certificate has to be refused at once; a server that
  // started here would keep this call waiting.
  const auto plain =
      testing::run_server_command({"--store", store_.setting(), "--listen", "0.0.0.0:0"});
  EXPECT_EQ(plain.status, 2);
  EXPECT_NE(plain.err.find("loopback"), std::string::npos) << plain.err;
  const auto secret = testing::run_server_command(
      {"--store", "postgresql:host=/tmp password=hunter2", "--init-store"});
  EXPECT_EQ(secret.status, 2);
  EXPECT_EQ(secret.err.find("hunter2"), std::string::npos)
      << "the password is not repeated: " << secret.err;
}

// The program speaks as the command it was started as, without the folder it was started from.
TEST(ServerCommandLine, HelpAndVersionNameTheCommand) {
  // Naming std::pair turns the literals into plain character pointers. Both entries then have the
  // same type, which the braced list needs.
  for (const auto& [option, expected] :
       {std::pair{"--version", "drilltutors-server "},
        std::pair{"--help", "Usage: drilltutors-server [OPTIONS]"}}) {
    const auto run = testing::run_server_command({option});
    EXPECT_EQ(run.status, 0) << option;
    EXPECT_NE(run.out.find(expected), std::string::npos) << option << " wrote:\n" << run.out;
  }
}

TEST_F(ServerProcessTest, SizesAreCheckedBeforeTheBodyIsRead) {
  ServerProcess server({"--store", store_.setting()});
  ASSERT_FALSE(server.url().empty()) << server.error_output();
  const std::string token = join(server.port(), school_.class_code);
  ASSERT_FALSE(token.empty());
  // Only the header is sent: the answer comes without the body.
  const auto status_line = [&](const std::string& header) {
    // A raw socket, because http_call would send a body that matches its Content-Length.
    boost::asio::io_context context;
    boost::asio::ip::tcp::socket socket(context);
    socket.connect({boost::asio::ip::make_address("127.0.0.1"), server.port()});
    boost::asio::write(socket, boost::asio::buffer(header));
    std::string answer(64, '\0');
    boost::system::error_code error;
    const std::size_t got = socket.read_some(boost::asio::buffer(answer), error);
    // Twelve characters are just the version and the status, as in "HTTP/1.1 413"; the reason
    // phrase after them is left out.
    return answer.substr(0, std::min<std::size_t>(got, 12));
  };
  const std::string request = "POST /api/v1/lines HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " +
                              token + "\r\nContent-Type: application/json\r\n";
  // Fifty million bytes are announced and none sent. A server that waited for the body would leave
  // this read hanging.
  EXPECT_EQ(status_line(request + "Content-Length: 50000000\r\n\r\n"), "HTTP/1.1 413");
  // A chunked body does not tell its size in advance, so the server asks for a length instead of
  // reading on.
  EXPECT_EQ(status_line(request + "Transfer-Encoding: chunked\r\n\r\n"), "HTTP/1.1 411");
  // The contrast to the two above: a body of allowed size is read, and then refused for what it
  // holds.
  const auto bad = http_call(server.port(), "POST", "/api/v1/lines", "{", json_headers(token));
  EXPECT_EQ(bad.status, 400);
  EXPECT_EQ(json::parse(bad.body)["error"], "the body is not JSON (UTF-8)");
  EXPECT_EQ(http_call(server.port(), "GET", "/api/v1/nothing").status, 404);
}

TEST_F(ServerProcessTest, AnIdleConnectionHoldsUpNoOtherRequest) {
  ServerProcess server({"--store", store_.setting()});
  ASSERT_FALSE(server.url().empty()) << server.error_output();
  // More idle connections than the server has threads, each half-way through a header.
  boost::asio::io_context context;
  // Holding the sockets here keeps all of the connections open until the test ends.
  std::vector<boost::asio::ip::tcp::socket> idle;
  for (int i = 0; i < 50; ++i) {
    auto& socket = idle.emplace_back(context);
    socket.connect({boost::asio::ip::make_address("127.0.0.1"), server.port()});
    // No blank line follows, so the server must go on waiting for the rest of the header.
    boost::asio::write(socket, boost::asio::buffer(std::string("GET / HTTP/1.1\r\nHost:")));
  }
  // The clock starts once all the idle connections stand. The join has to get through beside them,
  // well before they could be cleared away one after another.
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(join(server.port(), school_.class_code).empty(), false);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

TEST_F(ServerProcessTest, ASlowClientIsCutOffAtItsTimeout) {
  drillkit_testing::ScratchFolder settings;
  // The stream is closed at the end of the statement, so the server finds the whole file. The
  // first line also shows that comments in the settings are skipped.
  std::ofstream(settings / "server.conf") << "# a short wait for the test\nheader_timeout_s = 1\n";
  ServerProcess server(
      {"--store", store_.setting(), "--config", (settings / "server.conf").string()});
  ASSERT_FALSE(server.url().empty()) << server.error_output();
  boost::asio::io_context context;
  boost::asio::ip::tcp::socket socket(context);
  socket.connect({boost::asio::ip::make_address("127.0.0.1"), server.port()});
  boost::asio::write(socket, boost::asio::buffer(std::string("GET / HTTP/1.1\r\nHost:")));
  // The server's own clock may have started a little earlier, at the connection or the first
  // bytes. That is why the lower bound below is 800 ms and not the full second.
  const auto started = std::chrono::steady_clock::now();
  char byte = 0;
  boost::system::error_code error;
  const std::size_t got = socket.read_some(boost::asio::buffer(&byte, 1), error);
  EXPECT_EQ(got, 0u);
  // End of file means the server closed the connection in the orderly way and sent no answer
  // first; a reset would be another error.
  EXPECT_EQ(error, boost::asio::error::eof) << error.message();
  const auto waited = std::chrono::steady_clock::now() - started;
  // The lower bound shows that the server did wait and did not simply drop an unfinished header.
  EXPECT_GE(waited, std::chrono::milliseconds(800));
  EXPECT_LT(waited, std::chrono::seconds(5));
}

TEST_F(ServerProcessTest, TheSiteIsServedWithItsCompressedCopies) {
  drillkit_testing::ScratchFolder site;
  std::ofstream(site / "index.html") << "<!doctype html>";
  std::ofstream(site / "drill.0123456789abcdef.wasm") << "wasm";
  // The copy's content is not real Brotli data but differs from the plain file's, so the body
  // shows which of the two was sent.
  std::ofstream(site / "drill.0123456789abcdef.wasm.br") << "br";
  ServerProcess server({"--store", store_.setting(), "--site", site.path().string()});
  ASSERT_FALSE(server.url().empty()) << server.error_output();
  const auto page = http_call(server.port(), "GET", "/");
  EXPECT_EQ(page.body, "<!doctype html>");
  // The page keeps its name when its content changes, so a browser has to ask each time; the ETag
  // below makes that cheap, with a 304 and no body.
  EXPECT_EQ(page.header("cache-control"), "no-cache");
  EXPECT_EQ(page.header("x-content-type-options"), "nosniff");
  EXPECT_EQ(
      http_call(server.port(), "GET", "/", "", {{"If-None-Match", page.header("etag")}}).status,
      304);
  const auto head = http_call(server.port(), "HEAD", "/");
  EXPECT_EQ(head.status, 200);
  // HEAD must state the length that GET would send, here 15, while its own body stays empty.
  EXPECT_EQ(head.header("content-length"), std::to_string(page.body.size()));
  EXPECT_EQ(head.body, "");
  const auto wasm = http_call(server.port(), "GET", "/drill.0123456789abcdef.wasm", "",
                              {{"Accept-Encoding", "gzip, br"}});
  EXPECT_EQ(wasm.body, "br");
  EXPECT_EQ(wasm.header("content-encoding"), "br");
  EXPECT_EQ(wasm.header("content-type"), "application/wasm");
  // Tells caches to keep the copies for different encodings apart, so a client that cannot read
  // Brotli is not handed the compressed one.
  EXPECT_EQ(wasm.header("vary"), "Accept-Encoding");
  // The hash is part of the file name, so new content gets a new name and this one may be kept for
  // a year (31,536,000 seconds).
  EXPECT_EQ(wasm.header("cache-control"), "public, max-age=31536000, immutable");
  // http_call sends the path as written, where a browser would resolve the dots itself, so the
  // server has to deal with them.
  EXPECT_EQ(http_call(server.port(), "GET", "/../../etc/passwd").status, 404);
  // The scratch site has no teacher folder, so this page does not come from the files written
  // above.
  const auto teacher = http_call(server.port(), "GET", "/teacher/");
  EXPECT_EQ(teacher.status, 200);
  EXPECT_NE(teacher.header("content-security-policy").find("default-src 'self'"),
            std::string::npos);
}

TEST_F(ServerProcessTest, HttpsWithACertificate) {
  drillkit_testing::ScratchFolder keys;
  const std::string certificate = (keys / "cert.pem").string(), key = (keys / "key.pem").string();
  // A self-signed certificate, good for two days. With -nodes the key has no passphrase, so the
  // server can load it without asking.
  const std::string make =
      "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 -keyout " + key +
      " -out " + certificate + " >/dev/null 2>&1";
  if (std::system(make.c_str()) != 0) GTEST_SKIP() << "openssl cannot make a certificate";
  ServerProcess server({"--store", store_.setting(), "--cert", certificate, "--key", key});
  ASSERT_NE(server.url().find("https://"), std::string::npos) << server.error_output();
  const std::string token = join(server.port(), school_.class_code, true);
  ASSERT_FALSE(token.empty());
  const auto login = http_call(server.port(), "POST", "/api/v1/login",
                               json{{"name", "teacher"}, {"password", school_.password}}.dump(),
                               json_headers(), true);
  EXPECT_EQ(login.status, 200);
  // Secure keeps browsers from sending the session cookie over plain HTTP.
  EXPECT_NE(login.header("set-cookie").find("; Secure"), std::string::npos)
      << login.header("set-cookie");
  EXPECT_EQ(http_call(server.port(), "GET", "/api/v1/session").status, 0)
      << "no plain HTTP on a TLS port";
}

TEST_F(ServerProcessTest, AServerKilledWhileDevicesSendLosesNothingAcknowledged) {
  // Held by pointer so that a second server on the same store can take the place of the killed
  // one.
  auto server =
      std::make_unique<ServerProcess>(std::vector<std::string>{"--store", store_.setting()});
  ASSERT_FALSE(server->url().empty()) << server->error_output();
  const std::string token = join(server->port(), school_.class_code);
  // Four devices send batches of 20 lines until the server is killed under them; each
  // then sends again every batch that was not acknowledged, as a device does.
  constexpr int devices = 4, batches = 60;
  // 4 devices with 60 batches each make 240 batches, or 4800 lines. They are built before any
  // thread starts, so each resend carries the same ids.
  std::vector<std::vector<json>> sent(devices * batches);
  for (auto& batch : sent)
    for (int i = 0; i < 20; ++i) batch.push_back(problem_line());
  // One atomic flag per batch, since several threads write at once. A vector of plain bool packs
  // its flags into shared bytes, where neighbouring writes would race.
  std::vector<std::atomic<bool>> acknowledged(sent.size());
  std::atomic<int> answered{0};
  const auto send = [&](unsigned short port, std::size_t batch) {
    const auto answer = http_call(port, "POST", "/api/v1/lines",
                                  json{{"lines", sent[batch]}}.dump(), json_headers(token));
    // Counts as acknowledged only if the answer arrived and lists all 20 lines. A connection cut
    // by the kill gives status 0 and leaves the flag false.
    if (answer.status == 200 && json::parse(answer.body)["acknowledged"].size() == 20)
      acknowledged[batch] = true;
    // Counts failed calls too, so the loop that waits for a quarter of the answers cannot hang on
    // them.
    ++answered;
  };
  std::vector<std::thread> threads;
  // Copied before the threads start, so that they never touch the server pointer, which this
  // thread uses and later replaces.
  const unsigned short first_port = server->port();
  for (int device = 0; device < devices; ++device)
    threads.emplace_back([&, device] {
      // Each device has its own range of batches: device 2 sends 120 to 179, so its batch 5 is
      // number 125.
      for (int b = 0; b < batches; ++b)
        send(first_port, static_cast<std::size_t>(device * batches + b));
    });
  // Waits for 60 of the 240 answers, so that the kill falls while the devices are still sending.
  while (answered < devices * batches / 4)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // SIGKILL leaves the server no chance to finish or tidy up; only what is already in the store
  // can survive.
  server->kill_now();
  for (auto& thread : threads) thread.join();
  const std::size_t before_restart =
      static_cast<std::size_t>(std::count(acknowledged.begin(), acknowledged.end(), true));
  // With the next check this shows that the kill came in the middle. With none or all of the
  // batches acknowledged, the rest of the test would prove little.
  EXPECT_GT(before_restart, 0u);
  EXPECT_LT(before_restart, sent.size()) << "the kill came after the last batch";

  server = std::make_unique<ServerProcess>(std::vector<std::string>{"--store", store_.setting()});
  ASSERT_FALSE(server->url().empty()) << server->error_output();
  // What a device knows was stored, the server has; the rest it sends again.
  const auto stored = stored_ids(server->port(), school_.password);
  const std::set<std::string> stored_set(stored.begin(), stored.end());
  // Checked in one direction only: a batch may well be stored although its answer was lost in the
  // kill.
  for (std::size_t batch = 0; batch < sent.size(); ++batch)
    if (acknowledged[batch]) {
      for (const json& line : sent[batch])
        EXPECT_TRUE(stored_set.count(line["id"])) << "batch " << batch;
    }
  // Sends every batch again, the acknowledged ones included, with the token from before the
  // restart. The store must recognise the ids it has, or the count below would pass 4800.
  for (std::size_t batch = 0; batch < sent.size(); ++batch) send(server->port(), batch);
  const auto all = stored_ids(server->port(), school_.password);
  EXPECT_EQ(all.size(), sent.size() * 20) << "every line exactly once";
  // A set drops repeats, so equal sizes mean that no id was stored twice.
  EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), all.size());
}

TEST(ServerOnPostgres, AStoreThatStopsIsA503AndNothingIsLostWhenItIsBack) {
  ScratchStore store(Backend::postgresql);
  if (!store.skip_reason().empty()) GTEST_SKIP() << store.skip_reason();
  const auto school = testing::make_school(store.setting(), "Class 9");
  ServerProcess server({"--store", store.setting()});
  ASSERT_FALSE(server.url().empty()) << server.error_output();
  const std::string token = join(server.port(), school.class_code);
  ASSERT_FALSE(token.empty());
  // Sent while the store is up, so the stop below hits a server that has already been working with
  // its database.
  const json first = json{{"lines", json::array({problem_line(), problem_line()})}};
  ASSERT_EQ(
      http_call(server.port(), "POST", "/api/v1/lines", first.dump(), json_headers(token)).status,
      200);
  // This stops the cluster for the whole test program. The checks before it is started again are
  // EXPECTs, so a failed one does not end the test and leave later tests without a cluster.
  ASSERT_TRUE(ScratchStore::stop_postgres());
  const json second = json{{"lines", json::array({problem_line()})}};
  const auto down =
      http_call(server.port(), "POST", "/api/v1/lines", second.dump(), json_headers(token));
  // A 503 with Retry-After tells the device that the fault will pass and the batch is worth
  // keeping, unlike a 400 for a bad body.
  EXPECT_EQ(down.status, 503);
  EXPECT_FALSE(down.header("retry-after").empty());
  ASSERT_TRUE(ScratchStore::start_postgres());
  // The device sends what waited; the server opens a new connection.
  const auto back =
      http_call(server.port(), "POST", "/api/v1/lines", second.dump(), json_headers(token));
  EXPECT_EQ(back.status, 200) << back.body;
  // Two lines from the first batch and one from the second, which was sent twice but must be
  // stored once.
  EXPECT_EQ(stored_ids(server.port(), school.password).size(), 3u);
}

}  // namespace
}  // namespace school_server
