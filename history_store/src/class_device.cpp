// A device's calls to the school server: joining once, the token on every call, and giving up
// for the run when the server does not answer.

#include <unistd.h>

#include <iostream>
#include <nlohmann/json.hpp>

#include "device_token.h"
#include "drillkit/json_text.h"
#include "history_store/school_server.h"
#include "http_client.h"
#include "school_server_limits.h"

namespace history_store {
namespace {

// One limit serves the join and all other calls; request_timeout_s counts seconds, while
// HttpClient::send takes milliseconds.
constexpr std::chrono::milliseconds request_limit{request_timeout_s * 1000};
constexpr std::size_t device_name_limit = 64;

// What the teacher sees of the device: the user and the machine, as far as they are known.
std::string device_name() {
  char host[256] = {};
  // The call is given one byte less than the buffer, so a zero from the initializer still ends a
  // name that fills it.
  if (::gethostname(host, sizeof host - 1) != 0) host[0] = '\0';
  const char* user = std::getenv("USER");
  std::string name = user && user[0] ? std::string(user) + " on " + host : std::string(host);
  // Cut at a character's start, so that a long name stays UTF-8.
  if (name.size() > device_name_limit) {
    // name[cut] is the first byte to go. While it is a continuation byte, the cut moves back to
    // where the character starts: with a two-byte character at bytes 63 and 64, cut goes from 64
    // to 63 and the whole character is dropped.
    std::size_t cut = device_name_limit;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name.resize(cut);
  }
  return name.empty() ? "drill tutors" : name;
}

// Statuses on which call() gives up for the run: 503 or 429 ends it, while 400 or 404 goes back to
// the caller as an answer.
bool server_cannot_take_any(long status) {
  return status >= 500 || status == 429;
}

}  // namespace

// An empty address means that no server is set and is passed over silently; a faulty one is
// reported on stderr. Both give false.
bool sends_to_server(const drillkit::SchoolServerSetting& setting) {
  if (setting.address.empty()) return false;
  const std::string fault = drillkit::school_server_address_fault(setting.address);
  if (!fault.empty()) std::cerr << "school server: " << fault << '\n';
  return fault.empty();
}

// The path comes without a leading slash; the server may end in one or not, and "join" gives
// ".../api/v1/join" either way.
std::string api_url(std::string_view server, std::string_view path) {
  std::string url(server);
  if (!url.ends_with('/')) url += '/';
  return url + "api/v1/" + std::string(path);
}

// Prefers the server's own words, the "error" string of a JSON object; a body without one gives,
// for example, "HTTP status 502".
std::string reply_fault(const ApiReply& reply) {
  const auto body = drillkit::parsed_json(reply.body);
  if (body.is_object() && body.contains("error") && body["error"].is_string())
    return body["error"].get<std::string>();
  return "HTTP status " + std::to_string(reply.status);
}

// setting_ has to be declared before the other two members, since both are built from it after the
// parameter has been moved from.
ClassDevice::ClassDevice(drillkit::SchoolServerSetting setting)
    : setting_(std::move(setting)),
      class_code_(drillkit::normalized_class_code(setting_.class_code)),
      client_(std::make_unique<HttpClient>(setting_.ca_file)) {}

ClassDevice::~ClassDevice() = default;

// Only the first reason is printed. Once given_up_ is set, call() returns nothing without sending
// a request.
void ClassDevice::give_up(const std::string& why) {
  if (given_up_) return;
  given_up_ = true;
  std::cerr << "school server: " << why
            << "; the answers stay in the class folder and are sent later\n";
}

// Looks in the cheapest place first: memory, then the token file, then a join request to the
// server. Each path that returns nothing has called give_up first, so callers need not report it.
std::optional<std::string> ClassDevice::joined_token() {
  if (token_) return token_;
  const std::filesystem::path file = device_token_file();
  token_ = read_device_token(file, setting_.address, class_code_);
  if (token_) return token_;
  if (class_code_.empty()) {
    give_up("no class_code is set, so this device cannot join its class");
    return std::nullopt;
  }
  const std::string body =
      drillkit::json_text({{"class_code", class_code_}, {"device_name", device_name()}});
  const HttpReply reply = client_->send("POST", api_url(setting_.address, "join"), body,
                                        api_json_headers(), request_limit);
  if (reply.status == 0) {
    give_up(reply.fault);
    return std::nullopt;
  }
  const auto answer = drillkit::parsed_json(reply.body);
  if ((reply.status != 200 && reply.status != 201) || !answer.is_object() ||
      !answer.contains("device_token") || !answer["device_token"].is_string()) {
    // Names the code as it stands in the setting, not the normalized form that was sent, so that
    // the user can recognize it.
    give_up("joining the class with the code " + setting_.class_code +
            " failed: " + reply_fault({reply.status, reply.body}));
    return std::nullopt;
  }
  token_ = answer["device_token"].get<std::string>();
  // A failed write is reported but does not end the run, since token_ in memory still serves the
  // later calls.
  if (const std::string fault = write_device_token(file, setting_.address, class_code_, *token_);
      !fault.empty())
    std::cerr << file.string() << ": " << fault << "; the device joins again next time\n";
  return token_;
}

std::optional<ApiReply> ClassDevice::call(std::string_view method, std::string_view path,
                                          const std::string& body) {
  // A token that the server no longer knows (the device was removed, the store made anew) is
  // dropped, and the device joins once more.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (given_up_) return std::nullopt;
    const auto token = joined_token();
    if (!token) return std::nullopt;
    const HttpReply reply = client_->send(method, api_url(setting_.address, path), body,
                                          api_json_headers(token), request_limit);
    if (reply.status == 0) {
      give_up(reply.fault);
      return std::nullopt;
    }
    // From here on there is an answer. Apart from the statuses that end the run and 401, it is
    // returned whatever its status, so callers check for 200 themselves.
    ApiReply answer{reply.status, reply.body};
    if (server_cannot_take_any(reply.status)) {
      give_up(reply_fault(answer));
      return std::nullopt;
    }
    if (reply.status != 401) return answer;
    // Both copies have to go: were the file left, joined_token() would read the refused token back
    // instead of joining. If the file cannot be removed, a second 401 ends the loop and the device
    // gives up.
    token_.reset();
    std::error_code ignored;
    std::filesystem::remove(device_token_file(), ignored);
  }
  give_up("the server does not take this device's token");
  return std::nullopt;
}

std::optional<ApiReply> ClassDevice::post(std::string_view path, const std::string& body) {
  return call("POST", path, body);
}

std::optional<ApiReply> ClassDevice::get(std::string_view path) {
  return call("GET", path, "");
}

}  // namespace history_store
