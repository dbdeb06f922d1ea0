#pragma once
// The devices' side of the school server (docs/server-api.md). The class folder's
// HISTORY.JSONL is always written first; its lines are then sent on, and a line's unique id
// makes a resend harmless, so a server that is down or goes away loses nothing: what was not
// sent goes with the next send. This library is the only code that talks to the server.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "drillkit/handover.h"
#include "drillkit/school_server_setting.h"

namespace history_store {

class HttpClient;

// Whether the setting names a server to send to. An address that cannot be used is said on
// stderr, and the program then sends nowhere.
bool sends_to_server(const drillkit::SchoolServerSetting& setting);

// The answer to one call of the API.
struct ApiReply {
  long status = 0;   // the HTTP status
  std::string body;  // JSON
};

// This device in its class on the server. It joins once per user with the class code and
// keeps the device token it is given in the user's state folder
// ($XDG_STATE_HOME/drilltutors/, mode 0600); every call carries the token. After a call that
// got no answer, or an answer that says the server cannot take any now (5xx, 429), the device
// calls nothing more for the rest of the program's run, so that a server that is down holds
// a lesson once at most; that is said once on stderr.
class ClassDevice {
 public:
  explicit ClassDevice(drillkit::SchoolServerSetting setting);
  ~ClassDevice();
  ClassDevice(const ClassDevice&) = delete;
  ClassDevice& operator=(const ClassDevice&) = delete;

  // POST of a JSON body to the API (`path` below /api/v1/, such as "lines"); nullopt once the
  // device has given up, or when it cannot join (said on stderr).
  std::optional<ApiReply> post(std::string_view path, const std::string& body);
  // GET of the API, the same way.
  std::optional<ApiReply> get(std::string_view path);
  bool given_up() const { return given_up_; }
  // Says why a call failed (once a run) and calls nothing more in this run.
  void give_up(const std::string& why);

 private:
  std::optional<ApiReply> call(std::string_view method, std::string_view path,
                               const std::string& body);
  std::optional<std::string> joined_token();

  drillkit::SchoolServerSetting setting_;
  std::string class_code_;  // normalised
  std::unique_ptr<HttpClient> client_;
  std::optional<std::string> token_;
  bool given_up_ = false;
};

// Sends the lines of a class folder's history that the server has not acknowledged yet.
// Where the file has been sent up to is kept beside it in HISTORY.SENT.
class HistorySender {
 public:
  HistorySender(ClassDevice& device, std::filesystem::path history_file);
  // Sends what is new since the last send; false when not all of it could be sent.
  bool send_pending();

  // A line of the history as it is sent, and its id.
  struct Line {
    std::string_view text;
    std::string id;
  };

 private:
  bool send_lines(const std::vector<std::string>& lines);
  bool send_batch(std::vector<Line> batch);

  ClassDevice& device_;
  std::filesystem::path history_file_;
  std::filesystem::path sent_file_;
};

// What the launcher of a joined device asks of the school server: the class's list, and a
// student's class record once every answer line of this device has reached the server. The
// desktop's programs (and the node runner's) ask the server themselves, through ClassDevice;
// in the browser the page around the program does the network from its own queue of lines and
// hands the program only the answers, so that no line goes twice.
class LauncherLink {
 public:
  virtual ~LauncherLink() = default;
  // The server's answer to GET roster; nothing when none can be had now.
  virtual std::optional<ApiReply> roster() = 0;
  // The server's answer to POST progress with the request (JSON), asked only once every line
  // of this device has reached the server; nothing when they could not all be sent or no
  // answer came.
  virtual std::optional<ApiReply> progress(const std::string& request) = 0;
  // Says why an answer cannot be used (once a run) and asks nothing more in this run.
  virtual void give_up(const std::string& why) = 0;
};

// The launcher's link on this device: to the server that the setting names, else through the
// page that holds the program (in the browser); none when neither is there. `history_file` is
// the class folder's history, whose unsent lines go before a student's record is asked for.
std::unique_ptr<LauncherLink> launcher_link(const drillkit::SchoolServerSetting& setting,
                                            const std::filesystem::path& history_file);

// What the launcher of a joined device does once a student has given their name: asks for the
// student's class record (by the names as the class file keeps them; the link sends this
// device's unsent lines first), then writes it into the class file wherever the server has a
// result, so that the class file, read as ever, shows the student's progress on every device
// of the class and keeps it for offline use. When no answer comes nothing changes.
void update_from_class_record(LauncherLink& link, const std::filesystem::path& class_file,
                              drillkit::HandOver& student);

// Keeps the class's list from the server (its roster) in the class folder's list file, where
// the launcher reads it, also offline; the file is written only when the list has changed.
// When no answer comes the file stays as it is.
void keep_roster(LauncherLink& link, const std::filesystem::path& class_list_file);

// The "error" sentence of a server's answer, else its status.
std::string reply_fault(const ApiReply& reply);

// The API's address below the server's address: "https://s/" and "lines" give
// "https://s/api/v1/lines".
std::string api_url(std::string_view server, std::string_view path);

}  // namespace history_store
