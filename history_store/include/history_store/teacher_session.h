#pragma once
// A teacher's login on the school server, for `students --report --from-server`: the
// teacher's own classes and their answer history, as the server keeps them.

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace history_store {

class HttpClient;

struct ServerClass {
  long id = 0;
  std::string name;
};

class TeacherSession {
 public:
  // `ca_file`: the school's own certificate authority; empty: the system's.
  TeacherSession(std::string server, std::string ca_file);
  // Logs out when logged in.
  ~TeacherSession();
  TeacherSession(const TeacherSession&) = delete;
  TeacherSession& operator=(const TeacherSession&) = delete;

  // Empty when logged in, else why not (a wrong name or password, no answer, ...).
  std::string log_in(const std::string& name, const std::string& password);
  // The teacher's classes; nullopt with `error` set when they cannot be read.
  std::optional<std::vector<ServerClass>> classes(std::string& error);
  // Every answer line of the class, as HISTORY.JSONL holds them, in the order stored.
  std::optional<std::string> class_history(long class_id, std::string& error);

 private:
  std::string server_;
  std::unique_ptr<HttpClient> client_;
  std::string csrf_token_;  // empty while not logged in
};

}  // namespace history_store
