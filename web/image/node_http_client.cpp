// HTTP for the browser build's programs: under node (build-web/node/<program>) the runner
// lends node's own HTTP client as Module.drillHttp, so that the node runner sends to a school
// server as the desktop programs do. The page in the browser lends none: it sends the class
// folder's lines itself, from its own queue (school_server.js).

#include <emscripten.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "http_client.h"

namespace {

// The reply as JSON text in memory that the caller frees.
// clang-format off
EM_ASYNC_JS(char*, js_http_send, (const char* request_json), {
  const request = JSON.parse(UTF8ToString(request_json));
  let reply;
  if (typeof Module.drillHttp !== "function") {
    reply = {status: 0, body: "", fault: "this program has no connection to a school server here"};
  } else {
    try {
      reply = await Module.drillHttp(request);
    } catch (error) {
      reply = {status: 0, body: "", fault: String(error && error.message || error)};
    }
  }
  const text = JSON.stringify(reply);
  const size = lengthBytesUTF8(text) + 1;
  const out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});
// clang-format on

}  // namespace

namespace history_store {

struct HttpClient::State {
  std::string ca_file;
};

HttpClient::HttpClient(std::string ca_file) : state_(std::make_unique<State>()) {
  state_->ca_file = std::move(ca_file);
}

HttpClient::~HttpClient() = default;

HttpReply HttpClient::send(std::string_view method, const std::string& url, const std::string& body,
                           const std::vector<std::string>& headers,
                           std::chrono::milliseconds limit) {
  const std::string request =
      nlohmann::json{{"method", method},           {"url", url},
                     {"headers", headers},         {"body", body},
                     {"timeoutMs", limit.count()}, {"caFile", state_->ca_file}}
          .dump();
  char* text = js_http_send(request.c_str());
  const auto answer = nlohmann::json::parse(text, nullptr, false);
  std::free(text);
  HttpReply reply;
  if (!answer.is_object()) {
    reply.fault = "the runner's HTTP client gave no answer";
    return reply;
  }
  reply.status = answer.value("status", 0L);
  reply.body = answer.value("body", "");
  reply.fault = answer.value("fault", "");
  return reply;
}

}  // namespace history_store
