#pragma once
// A request and its answer as plain values: the HTTP layer fills an ApiRequest from what
// Beast parsed and sends the ApiResponse back, so that everything in between is tested
// without a socket.

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace school_server {

struct ApiRequest {
  std::string method;                        // "GET", "POST", ...
  std::string path;                          // without the query: "/api/v1/lines"
  std::map<std::string, std::string> query;  // decoded
  std::string body;
  std::string content_type;   // the Content-Type header
  std::string authorization;  // the Authorization header
  std::string cookie;         // the Cookie header
  std::string csrf_token;     // the X-CSRF-Token header
  std::string host;           // the Host header
  std::string remote_address;
  bool secure = false;  // it came over TLS
};

struct ApiResponse {
  int status = 200;
  std::string content_type = "application/json";
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
};

// The query of a request target ("a=1&b=x%20y") as names and values, each percent-decoded
// ('+' a blank); a name given twice keeps its last value.
std::map<std::string, std::string> decoded_query(std::string_view query);

// The value of one cookie in a Cookie header, or empty.
std::string cookie_value(std::string_view header, std::string_view name);

}  // namespace school_server
