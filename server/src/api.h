#pragma once
// The JSON API of version 1 (docs/server-api.md): each request is authorised (a device's
// token or a teacher's session with its CSRF token), checked, and turned into calls on the
// store. No socket here: the HTTP layer passes plain values in and out.

#include <cstdint>
#include <functional>
#include <string>

#include "api_messages.h"
#include "request_checks.h"
#include "store.h"

namespace school_server {

inline constexpr std::string_view api_prefix = "/api/v1/";
inline constexpr std::string_view session_cookie = "drill_session";

struct ApiSettings {
  Limits limits;
  // The server's address as devices reach it, for the join links ("https://school.example/");
  // empty: from the request's Host header.
  std::string public_url;
  std::int64_t session_ms = 12 * 3600 * 1000;
  // The throttle of logins and joins: this many failed tries within the window, per account
  // or per address, and further tries wait until the window is over.
  int failed_tries = 5;
  std::int64_t try_window_ms = 60 * 1000;
  // What a 503 asks the device to wait before it tries again.
  int retry_after_s = 5;
};

class Api {
 public:
  Api(Store& store, ApiSettings settings, std::function<std::int64_t()> now_ms);
  // Any request under /api/v1/; never throws.
  ApiResponse handle(const ApiRequest& request);

 private:
  ApiResponse route(const ApiRequest& request);
  ApiResponse device_request(const ApiRequest& request, std::string_view what);
  ApiResponse teacher_request(const ApiRequest& request, std::string_view what);
  ApiResponse class_request(const ApiRequest& request, const ClassInfo& info,
                            std::string_view what);
  ApiResponse join(const ApiRequest& request);
  ApiResponse login(const ApiRequest& request);
  // Seconds until a try under these keys may be made again, or 0 when it may now.
  std::int64_t throttle_wait_s(const std::vector<std::string>& keys);
  std::string join_link(const ApiRequest& request, const std::string& code) const;
  // The session cookie's attributes after its value, for `max_age_s` seconds.
  std::string cookie_attributes(const ApiRequest& request, std::int64_t max_age_s) const;
  // Everything kept about one student of the class, as `students --export-student` writes it.
  std::string student_export(const ClassInfo& info, const StudentName& student);

  Store& store_;
  ApiSettings settings_;
  std::function<std::int64_t()> now_ms_;
};

}  // namespace school_server
