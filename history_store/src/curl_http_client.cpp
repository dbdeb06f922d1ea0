// HTTP through libcurl: HTTPS with the system's certificate authorities (or the school's
// own), one handle per client so that its connection and cookies carry over from one
// request to the next.

#include <algorithm>

#include "curl_calls.h"
#include "http_client.h"
#include "school_server_limits.h"

namespace history_store {
namespace {

std::size_t append_body(char* data, std::size_t size, std::size_t count, void* body) {
  static_cast<std::string*>(body)->append(data, size * count);
  return size * count;
}

}  // namespace

struct HttpClient::State {
  std::string ca_file;
  const LibCurl* curl = nullptr;
  CURL* handle = nullptr;
};

HttpClient::HttpClient(std::string ca_file) : state_(std::make_unique<State>()) {
  state_->ca_file = std::move(ca_file);
}

HttpClient::~HttpClient() {
  if (state_->handle) state_->curl->easy_cleanup(state_->handle);
}

HttpReply HttpClient::send(std::string_view method, const std::string& url, const std::string& body,
                           const std::vector<std::string>& headers,
                           std::chrono::milliseconds limit) {
  HttpReply reply;
  if (!state_->curl) {
    std::string error;
    state_->curl = load_libcurl(error);
    if (!state_->curl) {
      reply.fault = "sending to the school server needs libcurl: " + error;
      return reply;
    }
  }
  const LibCurl& curl = *state_->curl;
  const bool new_handle = !state_->handle;
  if (new_handle) state_->handle = curl.easy_init();
  CURL* handle = state_->handle;
  if (!handle) {
    reply.fault = "libcurl cannot start a request";
    return reply;
  }
  // No reset between requests: every option a request depends on is set anew below, and
  // libcurl 7.88's curl_easy_reset loses the cookie engine's list of files (a leak per reset).
  const long limit_ms = std::max<long>(1, static_cast<long>(limit.count()));
  curl_slist* header_list = nullptr;
  for (const std::string& header : headers)
    header_list = curl.slist_append(header_list, header.c_str());
  char error_text[CURL_ERROR_SIZE] = {};
  curl.easy_setopt(handle, CURLOPT_URL, url.c_str());
  curl.easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "https,http");
  curl.easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl.easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS,
                   std::min<long>(limit_ms, connect_timeout_s * 1000L));
  curl.easy_setopt(handle, CURLOPT_TIMEOUT_MS, limit_ms);
  curl.easy_setopt(handle, CURLOPT_USERAGENT, "drilltutors");
  // The cookie engine, turned on once, keeps the server's cookies from one request to the next.
  if (new_handle) curl.easy_setopt(handle, CURLOPT_COOKIEFILE, "");
  if (!state_->ca_file.empty()) curl.easy_setopt(handle, CURLOPT_CAINFO, state_->ca_file.c_str());
  curl.easy_setopt(handle, CURLOPT_HTTPHEADER, header_list);
  curl.easy_setopt(handle, CURLOPT_ERRORBUFFER, error_text);
  curl.easy_setopt(handle, CURLOPT_WRITEFUNCTION, append_body);
  curl.easy_setopt(handle, CURLOPT_WRITEDATA, &reply.body);
  if (method == "POST") {
    curl.easy_setopt(handle, CURLOPT_POSTFIELDS, body.c_str());
    curl.easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  } else {
    curl.easy_setopt(handle, CURLOPT_HTTPGET, 1L);
  }
  const CURLcode done = curl.easy_perform(handle);
  curl.slist_free_all(header_list);
  // The handle keeps nothing that points into this call's memory.
  curl.easy_setopt(handle, CURLOPT_ERRORBUFFER, nullptr);
  curl.easy_setopt(handle, CURLOPT_HTTPHEADER, nullptr);
  curl.easy_setopt(handle, CURLOPT_POSTFIELDS, nullptr);
  if (done != CURLE_OK) {
    reply.fault = error_text[0] ? error_text : curl.easy_strerror(done);
    reply.body.clear();
    return reply;
  }
  curl.easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &reply.status);
  return reply;
}

}  // namespace history_store
