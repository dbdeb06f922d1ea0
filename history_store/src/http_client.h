#pragma once
// One HTTP connection's worth of requests, kept open between them (keep-alive), with a time
// limit on each. The desktop programs send through libcurl (curl_http_client.cpp); the
// browser build's programs under node through node's own HTTP client. Nothing above this
// line knows which.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace history_store {

struct HttpReply {
  long status = 0;    // the HTTP status; 0: no answer came (`fault` says why)
  std::string body;   // the answer's body
  std::string fault;  // why there is no answer
};

// The headers of a call to the school server's API, which takes and answers JSON, with the
// bearer token of a device when there is one.
inline std::vector<std::string> api_json_headers(const std::optional<std::string>& token = {}) {
  std::vector<std::string> headers{"Accept: application/json", "Content-Type: application/json"};
  if (token) headers.push_back("Authorization: Bearer " + *token);
  return headers;
}

class HttpClient {
 public:
  // `ca_file`: a certificate authority to trust instead of the system's; empty: the system's.
  explicit HttpClient(std::string ca_file);
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Sends one request ("GET" or "POST" with a JSON body; the headers as "Name: value") and
  // waits at most `limit` for the whole answer. Cookies the server sets are sent back with
  // later requests of this client.
  HttpReply send(std::string_view method, const std::string& url, const std::string& body,
                 const std::vector<std::string>& headers, std::chrono::milliseconds limit);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace history_store
