#pragma once
// What the server's tests share: a fresh store of either kind, the real server program run as
// a child on a loopback port the system picks, and HTTP calls to it.

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "drillkit/answer_history.h"
#include "drillkit_testing/scratch_folder.h"

namespace school_server::testing {

enum class Backend { sqlite, postgresql };
std::string backend_name(Backend backend);

// A new, empty store of the backend: a SQLite file in a scratch folder, or a new database on
// a PostgreSQL 15 cluster that the test program starts once in a scratch folder of its own.
class ScratchStore {
 public:
  explicit ScratchStore(Backend backend);
  ~ScratchStore();
  ScratchStore(const ScratchStore&) = delete;
  ScratchStore& operator=(const ScratchStore&) = delete;

  // Empty when the store can be used; else why the test is skipped.
  const std::string& skip_reason() const { return skip_reason_; }
  // As the server's `store` setting takes it.
  const std::string& setting() const { return setting_; }
  // PostgreSQL only: stops and starts the cluster (every database of the test program).
  static bool stop_postgres();
  static bool start_postgres();

 private:
  drillkit_testing::ScratchFolder folder_;
  std::string setting_;
  std::string skip_reason_;
};

struct CommandOutput {
  int status = -1;
  std::string out;
  std::string err;
};
// Runs the server program to its end, with `input` on its standard input.
CommandOutput run_server_command(const std::vector<std::string>& arguments,
                                 const std::string& input = "");

// The server program serving on 127.0.0.1 with a port of the system's choice; stopped
// (SIGTERM) when it goes.
class ServerProcess {
 public:
  explicit ServerProcess(std::vector<std::string> arguments);
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  // Empty when it did not come up (then error_output() says why).
  const std::string& url() const { return url_; }
  unsigned short port() const { return port_; }
  pid_t pid() const { return pid_; }
  // SIGKILL, and waits for it to end.
  void kill_now();
  // What it wrote on standard error so far.
  std::string error_output() const;

 private:
  pid_t pid_ = -1;
  std::string url_;
  unsigned short port_ = 0;
  drillkit_testing::ScratchFolder folder_;
};

struct HttpAnswer {
  int status = 0;                              // 0: no answer (the connection failed or closed)
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;
  std::string header(const std::string& name) const {
    const auto found = headers.find(name);
    return found == headers.end() ? "" : found->second;
  }
};
using Headers = std::vector<std::pair<std::string, std::string>>;

// One request on a new connection to 127.0.0.1:port (TLS when `tls`, trusting any
// certificate: the tests' own are self-signed).
HttpAnswer http_call(unsigned short port, const std::string& method, const std::string& target,
                     const std::string& body = "", const Headers& headers = {}, bool tls = false);

// A history line's entry as a tutor writes it, with a fresh id: Ann Lee's timesign problem
// (answered wrong) or scored run (4 right of 5).
drillkit::HistoryEntry sample_history_entry(drillkit::EntryKind kind,
                                            std::string last_name = "Lee");

// A school for a test: a store with the teacher "teacher" (password in `password`) and one
// class, whose code is `class_code`.
struct ScratchSchool {
  std::string class_code;
  std::string password;
};
ScratchSchool make_school(const std::string& store_setting, const std::string& class_name);

}  // namespace school_server::testing
