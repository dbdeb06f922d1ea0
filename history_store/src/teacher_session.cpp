// The teacher's calls: a session cookie (kept by the HTTP client) and the CSRF token that
// every change, the logout too, carries.

#include "history_store/teacher_session.h"

#include <nlohmann/json.hpp>

#include "drillkit/json_text.h"
#include "history_store/school_server.h"
#include "http_client.h"
#include "school_server_limits.h"

namespace history_store {
namespace {

// A class's whole history may be long: its download may take longer than a device's send.
constexpr std::chrono::milliseconds download_limit{120 * 1000};
constexpr std::chrono::milliseconds call_limit{request_timeout_s * 1000};

// Status 0 means that no HTTP answer came, so the client's own fault text is the only explanation;
// with any other status the reason is drawn from the reply.
std::string fault_of(const HttpReply& reply) {
  if (reply.status == 0) return reply.fault;
  return reply_fault({reply.status, reply.body});
}

}  // namespace

TeacherSession::TeacherSession(std::string server, std::string ca_file)
    : server_(std::move(server)), client_(std::make_unique<HttpClient>(std::move(ca_file))) {}

// An empty token means that no login succeeded, so there is no session to end. This body runs
// before the members are destroyed, so client_ still holds the session cookie. The reply is
// ignored, and the call may hold the destructor for up to call_limit (5 seconds).
TeacherSession::~TeacherSession() {
  if (csrf_token_.empty()) return;
  std::vector<std::string> headers = api_json_headers();
  headers.push_back("X-CSRF-Token: " + csrf_token_);
  client_->send("POST", api_url(server_, "logout"), "{}", headers, call_limit);
}

std::string TeacherSession::log_in(const std::string& name, const std::string& password) {
  const std::string body = drillkit::json_text({{"name", name}, {"password", password}});
  const HttpReply reply =
      client_->send("POST", api_url(server_, "login"), body, api_json_headers(), call_limit);
  const auto answer = drillkit::parsed_json(reply.body);
  // The object test comes first because looking up a key is only valid on an object. The token is
  // stored after all checks, so a failed first login leaves it empty.
  if (reply.status != 200 || !answer.is_object() || !answer.contains("csrf_token") ||
      !answer["csrf_token"].is_string())
    return "cannot log in: " + fault_of(reply);
  csrf_token_ = answer["csrf_token"].get<std::string>();
  return {};
}

// Entries without an integer id and a string name are skipped, so the list may be shorter than the
// server's. An empty list is a valid answer; only nullopt means failure, with error set.
std::optional<std::vector<ServerClass>> TeacherSession::classes(std::string& error) {
  const HttpReply reply =
      client_->send("GET", api_url(server_, "classes"), "", api_json_headers(), call_limit);
  const auto answer = drillkit::parsed_json(reply.body);
  if (reply.status != 200 || !answer.is_array()) {
    error = "cannot read the classes: " + fault_of(reply);
    return std::nullopt;
  }
  std::vector<ServerClass> found;
  for (const auto& one : answer)
    if (one.is_object() && one.contains("id") && one["id"].is_number_integer() &&
        one.contains("name") && one["name"].is_string())
      found.push_back({one["id"].get<long>(), one["name"].get<std::string>()});
  return found;
}

// The body is returned as it came, one JSON value per line, for the caller to parse.
std::optional<std::string> TeacherSession::class_history(long class_id, std::string& error) {
  const HttpReply reply =
      client_->send("GET", api_url(server_, "classes/" + std::to_string(class_id) + "/history"), "",
                    {"Accept: application/x-ndjson"}, download_limit);
  if (reply.status != 200) {
    error = "cannot read the history of class " + std::to_string(class_id) + ": " + fault_of(reply);
    return std::nullopt;
  }
  return reply.body;
}

}  // namespace history_store
