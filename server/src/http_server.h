#pragma once
// The server's one port: Boost.Beast on Asio, asynchronous throughout, so that many
// connections share a few threads and an idle or slow client holds none, only its socket and
// a timer. API requests are answered on a small pool of worker threads (the store's calls
// block); the site's files straight from the connection's thread.

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "api_messages.h"

namespace school_server {

struct TlsFiles {
  std::filesystem::path certificate;  // PEM, the chain
  std::filesystem::path private_key;  // PEM
};

struct HttpSettings {
  std::string address = "127.0.0.1";
  unsigned short port = 8080;  // 0: one the system picks
  std::optional<TlsFiles> tls;
  std::optional<std::filesystem::path> site;  // the site's folder, when there is one
  std::size_t io_threads = 2;
  std::size_t workers = 16;
  std::size_t body_bytes = 1 << 20;
  std::size_t max_connections = 10000;
  // A new connection's first request, and a request's body, must come within these; a
  // connection kept alive may wait for its next request as long as `idle`.
  std::chrono::seconds header_timeout{10};
  std::chrono::seconds body_timeout{30};
  std::chrono::seconds idle_timeout{75};
};

using ApiHandler = std::function<ApiResponse(const ApiRequest&)>;
// The server's own teacher's pages, by path below /teacher/ ("" for the page itself).
struct EmbeddedFile {
  std::string_view content_type;
  std::string_view bytes;
};
using EmbeddedFiles = std::function<std::optional<EmbeddedFile>(std::string_view path)>;

// Serves until SIGINT or SIGTERM. Once it listens, `on_listening` gets the URL (with the port
// the system picked). Throws std::runtime_error when it cannot listen or load the TLS files.
void serve_http(const HttpSettings& settings, ApiHandler api, EmbeddedFiles teacher_pages,
                const std::function<void(const std::string& url)>& on_listening);

}  // namespace school_server
