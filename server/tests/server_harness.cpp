/*
 * Runs the built server program as a child process and talks to it over loopback, so that tests
 * see what a real client sees. A test first gets a store setting from ScratchStore, then
 * make_school fills that store through the program's own commands, and ServerProcess serves it on
 * a port that http_call is given. The PostgreSQL stores share one cluster, held in function
 * statics for the life of the test program. Failures are reported as values (a skip reason, an
 * empty url, status -1 or 0), which the tests must check before they go on.
 */
#include "server_harness.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <chrono>
#include <fstream>
#include <regex>
#include <sstream>

#include "scratch_server.h"
#include "store_connection.h"

// posix_spawn takes the environment as an argument; passing this one lets the child inherit the
// test program's.
extern char** environ;

namespace school_server::testing {
namespace {

namespace beast = boost::beast;
namespace http = beast::http;
namespace net = boost::asio;
using tcp = net::ip::tcp;

const std::filesystem::path server_program = DRILL_SERVER_PROGRAM;

// The test program's one PostgreSQL cluster, started at its first use.
history_store::testing::ScratchServer* postgres_cluster(std::string& skip_reason) {
  // Function statics keep the cluster until the test program exits, when its destructor stops the
  // server. A failed first try is remembered too: later calls give the same reason and do not try
  // again.
  static std::unique_ptr<history_store::testing::ScratchServer> cluster;
  static std::string why;
  static bool tried = false;
  if (!tried) {
    tried = true;
    cluster = std::make_unique<history_store::testing::ScratchServer>();
    why = cluster->skip_reason();
    if (why.empty() && !cluster->start()) why = "the PostgreSQL cluster did not start";
  }
  // The reason tells only how the first start went. After stop_postgres() the pointer is therefore
  // still returned, which start_postgres() needs.
  skip_reason = why;
  return why.empty() ? cluster.get() : nullptr;
}

// The pointers lead into the strings of `arguments`, so that vector must stay alive and unchanged
// until the spawn is done. The closing null pointer marks the end of the list for posix_spawn.
std::vector<char*> argv_of(std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  return argv;
}

// Shared by plain and TLS connections: the stream must already be connected, with any handshake
// done. An error in writing or reading gives the default answer, whose status is 0.
template <class Stream>
HttpAnswer exchange(Stream& stream, const std::string& method, const std::string& target,
                    const std::string& body, const Headers& headers, unsigned short port) {
  http::request<http::string_body> request{http::string_to_verb(method), target, 11};
  request.set(http::field::host, "127.0.0.1:" + std::to_string(port));
  // set() replaces a field of the same name, so a caller can override Host, and of a name listed
  // twice the last value stays.
  for (const auto& [name, value] : headers) request.set(name, value);
  request.body() = body;
  // Gives the request its Content-Length. An empty POST or PUT needs one as well (0), while a GET
  // without a body goes out with none.
  if (!body.empty() || method == "POST" || method == "PUT") request.prepare_payload();
  beast::error_code error;
  http::write(stream, request, error);
  if (error) return {};
  beast::flat_buffer buffer;
  http::response_parser<http::string_body> parser;
  // 256 MiB; Beast's own default of 8 MiB for an answer could cut off a large download.
  parser.body_limit(256u << 20);
  // An answer to HEAD may state a Content-Length but has no body; without this the parser would
  // wait for bytes that never come.
  if (method == "HEAD") parser.skip(true);
  http::read(stream, buffer, parser, error);
  if (error) return {};
  HttpAnswer answer;
  answer.status = static_cast<int>(parser.get().result_int());
  for (const auto& field : parser.get()) {
    std::string name(field.name_string());
    // The cast to unsigned char is needed because tolower is undefined for negative values. When a
    // field comes more than once, the map keeps its last value.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    answer.headers[name] = std::string(field.value());
  }
  answer.body = parser.get().body();
  return answer;
}

}  // namespace

std::string backend_name(Backend backend) {
  return backend == Backend::sqlite ? "sqlite" : "postgresql";
}

ScratchStore::ScratchStore(Backend backend) {
  if (backend == Backend::sqlite) {
    setting_ = "sqlite:" + (folder_ / "school.db").string();
    return;
  }
  auto* cluster = postgres_cluster(skip_reason_);
  if (!cluster) return;
  // With the process id this makes each database name new within the cluster, such as store_4711_1
  // and then store_4711_2. Nothing here drops the databases; they stay in the cluster's data
  // folder.
  static std::atomic<int> databases{0};
  const std::string database =
      "store_" + std::to_string(::getpid()) + "_" + std::to_string(++databases);
  const std::string conninfo = cluster->conninfo();
  try {
    // CREATE DATABASE has to be sent over a connection to a database that exists, so this one uses
    // the cluster's own "postgres".
    open_store_connection("postgresql:" + conninfo)->run("CREATE DATABASE " + database, {});
  } catch (const StoreError& error) {
    skip_reason_ = std::string("cannot make a database: ") + error.what();
    return;
  }
  // Only the database name is swapped, for instance dbname=postgres for dbname=store_4711_1; the
  // socket folder and the user stay.
  setting_ =
      "postgresql:" + std::regex_replace(conninfo, std::regex("dbname=\\w+"), "dbname=" + database);
}

ScratchStore::~ScratchStore() = default;

bool ScratchStore::stop_postgres() {
  std::string why;
  auto* cluster = postgres_cluster(why);
  return cluster && cluster->stop();
}

bool ScratchStore::start_postgres() {
  std::string why;
  auto* cluster = postgres_cluster(why);
  return cluster && cluster->start();
}

CommandOutput run_server_command(const std::vector<std::string>& arguments,
                                 const std::string& input) {
  drillkit_testing::ScratchFolder folder;
  // Files instead of pipes: a child that writes a lot cannot block on a full pipe while this
  // process sits in waitpid.
  const auto in_file = folder / "in", out_file = folder / "out", err_file = folder / "err";
  // The temporary stream is closed at the end of this statement, so the input is on file before
  // the child opens it.
  std::ofstream(in_file) << input;
  std::vector<std::string> command{server_program.string()};
  command.insert(command.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv = argv_of(command);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, in_file.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_addopen(&actions, 2, err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  CommandOutput output;
  // posix_spawn returns its error number directly. The output then keeps its status of -1.
  if (spawned != 0) return output;
  // The wait has no time limit, so the arguments must be ones with which the program ends by
  // itself.
  int status = 0;
  ::waitpid(pid, &status, 0);
  // The exit code, or -1 when a signal ended the program.
  output.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream out(out_file), err(err_file);
  std::ostringstream out_text, err_text;
  out_text << out.rdbuf();
  err_text << err.rdbuf();
  output.out = out_text.str();
  output.err = err_text.str();
  return output;
}

ServerProcess::ServerProcess(std::vector<std::string> arguments) {
  int pipe_ends[2];
  // Close-on-exec keeps both pipe ends out of the child, except for the copy that adddup2 makes as
  // its standard output, since a duplicated descriptor does not carry the flag.
  if (::pipe2(pipe_ends, O_CLOEXEC) != 0) return;
  std::vector<std::string> command{server_program.string(), "--listen", "127.0.0.1:0"};
  command.insert(command.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv = argv_of(command);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], 1);
  // Standard error goes to a file, so error_output() can read it at any time, even after the child
  // has ended.
  posix_spawn_file_actions_addopen(&actions, 2, (folder_ / "stderr").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe_ends[1]);
  if (spawned != 0) {
    // The value of pid_ is not defined after a failed spawn; -1 keeps the destructor from
    // signalling some other process.
    pid_ = -1;
    ::close(pipe_ends[0]);
    return;
  }
  // The first line says where it listens; a server that ends or says nothing within the
  // time did not come up.
  std::string said;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (said.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    pollfd wait{pipe_ends[0], POLLIN, 0};
    // Waiting in steps of 200 ms brings the loop back to its deadline even when the server says
    // nothing.
    if (::poll(&wait, 1, 200) <= 0) continue;
    char chunk[256];
    const ssize_t got = ::read(pipe_ends[0], chunk, sizeof chunk);
    // The parent has closed its own write end, so a child that exits leaves no writer and read
    // returns 0 instead of blocking.
    if (got <= 0) break;
    said.append(chunk, static_cast<std::size_t>(got));
  }
  ::close(pipe_ends[0]);
  std::smatch found;
  if (std::regex_search(said, found,
                        std::regex("listening on (https?://127\\.0\\.0\\.1:(\\d+)/)"))) {
    url_ = found[1];
    port_ = static_cast<unsigned short>(std::stoi(found[2]));
  }
}

ServerProcess::~ServerProcess() {
  // This guard matters: kill() with 0 signals the caller's whole process group, and with -1 every
  // process it may signal.
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  int status = 0;
  ::waitpid(pid_, &status, 0);
}

void ServerProcess::kill_now() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  int status = 0;
  ::waitpid(pid_, &status, 0);
  // Once waited for, the number may be given to another process, so the destructor must not use it
  // again.
  pid_ = -1;
}

std::string ServerProcess::error_output() const {
  std::ifstream in(folder_ / "stderr");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

HttpAnswer http_call(unsigned short port, const std::string& method, const std::string& target,
                     const std::string& body, const Headers& headers, bool tls) {
  net::io_context context;
  const tcp::endpoint endpoint(net::ip::make_address("127.0.0.1"), port);
  beast::error_code error;
  if (!tls) {
    beast::tcp_stream stream(context);
    stream.expires_after(std::chrono::seconds(30));
    stream.connect(endpoint, error);
    if (error) return {};
    return exchange(stream, method, target, body, headers, port);
  }
  net::ssl::context client(net::ssl::context::tls_client);
  client.set_verify_mode(net::ssl::verify_none);
  // TLS is laid over the TCP stream: the lowest layer connects first, then the handshake runs, and
  // only then may exchange() write.
  beast::ssl_stream<beast::tcp_stream> stream(context, client);
  beast::get_lowest_layer(stream).expires_after(std::chrono::seconds(30));
  beast::get_lowest_layer(stream).connect(endpoint, error);
  if (error) return {};
  stream.handshake(net::ssl::stream_base::client, error);
  if (error) return {};
  return exchange(stream, method, target, body, headers, port);
}

drillkit::HistoryEntry sample_history_entry(drillkit::EntryKind kind, std::string last_name) {
  drillkit::HistoryEntry entry;
  // A fresh id for each call, because the server keeps one line per id and would take a repeat for
  // a line it already has.
  entry.id = drillkit::new_history_id();
  entry.local_time = "2026-03-02T10:00:01.500+01:00";
  entry.last_name = std::move(last_name);
  entry.first_name = "Ann";
  entry.tutor = "timesign";
  entry.option = 3;
  entry.level = 1;
  entry.kind = kind;
  entry.problem = "-6 X -8 =";
  entry.right_answer = "48";
  entry.typed = {"-12"};
  entry.run_tries = 5;
  entry.run_right = 4;
  entry.scored = true;
  return entry;
}

ScratchSchool make_school(const std::string& store_setting, const std::string& class_name) {
  ScratchSchool school;
  // For "Class 7A" in process 4711 this gives pass-4711-Cla.
  school.password = "pass-" + std::to_string(::getpid()) + "-" + class_name.substr(0, 3);
  // The teacher has to exist before the class, which is added in that teacher's name. The password
  // goes in on standard input.
  run_server_command({"--store", store_setting, "--add-teacher", "teacher"},
                     school.password + "\n");
  const CommandOutput made = run_server_command(
      {"--store", store_setting, "--add-class", class_name, "--teacher", "teacher"});
  std::smatch found;
  // Matches a code such as K7Q-4MZP. If either command failed, class_code stays empty, and that is
  // how a test notices.
  if (std::regex_search(made.out, found, std::regex("code ([A-Z0-9]{3}-[A-Z0-9]{4})")))
    school.class_code = found[1];
  return school;
}

}  // namespace school_server::testing
