#pragma once
// The school-wide store of the answer history on a PostgreSQL server. The class folder's
// HISTORY.JSONL is always written first; its lines are then sent on, and a line's unique id
// makes a resend harmless, so a server that is down or goes away loses nothing: what was not
// sent goes with the next send. This library is the only code that talks to the server.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "drillkit/class_folder.h"

namespace history_store {

// Why the connection string cannot be used, or empty. A string with a password is refused:
// passwords belong in libpq's own password file (~/.pgpass, or the file PGPASSFILE names).
std::string connection_string_fault(std::string_view conninfo);

// The setting `history_server` from the option, else the user's settings (the files and
// sections the class folder setting is read from); empty when none sets it.
std::string history_server_setting(const std::optional<std::string>& option,
                                   const drillkit::UserSettings& settings);

// How long a connection may take at most, unless the string itself says connect_timeout.
inline constexpr int default_connect_timeout_s = 3;

// A line as the store keeps it: the class folder it came from and the line's JSON.
struct StoredLine {
  std::string class_folder;
  std::string line;
};

// Sends the lines of a class folder's history that the server does not have yet. Where the
// file has been sent up to is kept beside it in HISTORY.SENT. After a fault the sender stays
// quiet for the rest of the program's run: one wait of at most the connect timeout per run.
class HistorySender {
 public:
  HistorySender(std::string conninfo, std::filesystem::path history_file,
                std::string class_folder_name);
  ~HistorySender();
  HistorySender(const HistorySender&) = delete;
  HistorySender& operator=(const HistorySender&) = delete;

  // Sends what is new since the last send; false after a fault (one line on stderr).
  bool send_pending();
  bool given_up() const { return given_up_; }

 private:
  // The open connection; it closes itself when it goes.
  struct Connection;
  struct CloseConnection {
    void operator()(Connection* connection) const;
  };
  bool connect();
  std::string conninfo_;
  std::filesystem::path history_file_;
  std::filesystem::path sent_file_;
  std::string class_folder_name_;
  std::unique_ptr<Connection, CloseConnection> connection_;
  bool given_up_ = false;
};

// Every stored line whose class folder contains `class_filter` (every line for an empty one),
// in the order they were stored; nullopt with `error` set when the server cannot be read.
std::optional<std::vector<StoredLine>> fetch_stored_lines(const std::string& conninfo,
                                                          const std::string& class_filter,
                                                          std::string& error);

// The name a class folder is stored under: its absolute path, so that two schools' "class7"
// folders stay apart.
std::string class_folder_name(const std::filesystem::path& folder);

}  // namespace history_store
