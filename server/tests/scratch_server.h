#pragma once
// A real PostgreSQL server of the test's own: a fresh cluster in a scratch folder, listening
// on a Unix socket in that folder only (no TCP). PostgreSQL refuses to run as root, so a test
// run as root runs the server as `nobody` (through setpriv) in a folder that user owns.

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "drillkit_testing/program_run.h"
#include "drillkit_testing/scratch_folder.h"

namespace history_store::testing {

inline const std::filesystem::path postgres_bin = "/usr/lib/postgresql/15/bin";

class ScratchServer {
 public:
  ScratchServer() {
    if (!std::filesystem::exists(postgres_bin / "initdb")) {
      skip_reason_ = "PostgreSQL 15 is not installed (package postgresql-15)";
      return;
    }
    data_ = folder_ / "data";
    if (::geteuid() == 0) {
      const passwd* nobody = ::getpwnam("nobody");
      if (nobody == nullptr) {
        skip_reason_ = "run as root and no user nobody to run the server as";
        return;
      }
      uid_ = nobody->pw_uid;
      gid_ = nobody->pw_gid;
      ::chmod(folder_.path().c_str(), 0755);
      if (::chown(folder_.path().c_str(), uid_, gid_) != 0) {
        skip_reason_ = "cannot give the scratch folder to nobody";
        return;
      }
    }
    const auto made = run({(postgres_bin / "initdb").string(), "-D", data_.string(), "-U",
                           "postgres", "-A", "trust", "-E", "UTF8", "--locale=C", "--no-sync"});
    if (made.status != 0) skip_reason_ = "initdb failed: " + made.err;
  }
  ~ScratchServer() {
    if (running_) stop();
  }

  // Empty when the server can be used; else why the test is skipped.
  const std::string& skip_reason() const { return skip_reason_; }

  bool start() {
    const auto started =
        run({(postgres_bin / "pg_ctl").string(), "-D", data_.string(), "-l",
             (folder_ / "server.log").string(), "-w", "-o",
             "-c listen_addresses='' -c fsync=off -k " + folder_.path().string(), "start"});
    running_ = started.status == 0;
    return running_;
  }
  bool stop() {
    const auto stopped =
        run({(postgres_bin / "pg_ctl").string(), "-D", data_.string(), "-m", "fast", "-w", "stop"});
    running_ = false;
    return stopped.status == 0;
  }
  std::string conninfo() const {
    return "host=" + folder_.path().string() + " dbname=postgres user=postgres";
  }

 private:
  drillkit_testing::ProgramOutput run(std::vector<std::string> command) const {
    if (uid_ != 0) {
      command.insert(command.begin(), {"--reuid=" + std::to_string(uid_),
                                       "--regid=" + std::to_string(gid_), "--clear-groups", "--"});
      return drillkit_testing::run_built_program(
          {.program = "/usr/bin/setpriv", .arguments = command, .folder = folder_.path()});
    }
    const std::string program = command.front();
    command.erase(command.begin());
    return drillkit_testing::run_built_program(
        {.program = program, .arguments = command, .folder = folder_.path()});
  }

  drillkit_testing::ScratchFolder folder_;
  std::filesystem::path data_;
  uid_t uid_ = 0;
  gid_t gid_ = 0;
  bool running_ = false;
  std::string skip_reason_;
};

}  // namespace history_store::testing
