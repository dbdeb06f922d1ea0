/*
 * Runs an HTTP or HTTPS server until a signal stops it. serve_http opens a Listener, which starts
 * a Connection for each client it takes, and a Connection repeats one cycle: read a header, read
 * the body, answer, write, then read the next header or close. A target below /api/ goes to a
 * worker thread and its answer is posted back to the connection's strand, while files, teacher's
 * pages and errors are answered on the strand itself. The connections share one Shared object,
 * which must outlive the io_context that holds their pending operations.
 */
#include "http_server.h"

#include <unistd.h>

#include <atomic>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <memory>
#include <thread>
#include <vector>

#include "site_files.h"

namespace school_server {
namespace {

namespace beast = boost::beast;
namespace http = beast::http;
namespace net = boost::asio;
namespace ssl = net::ssl;
using tcp = net::ip::tcp;

constexpr std::size_t header_bytes = 16 * 1024;
constexpr std::string_view teacher_prefix = "/teacher/";
// The teacher's pages run only their own script and style; the class report (HTML the server
// makes from what devices sent) runs nothing and loads nothing.
constexpr std::string_view teacher_page_policy =
    "default-src 'self'; frame-src 'self'; object-src 'none'; base-uri 'none'; "
    "frame-ancestors 'none'; form-action 'self'";
constexpr std::string_view report_policy =
    "default-src 'none'; style-src 'unsafe-inline'; img-src data:; sandbox";

// What every connection shares.
struct Shared {
  const HttpSettings& settings;
  ApiHandler api;
  EmbeddedFiles teacher_pages;
  net::thread_pool& workers;
  // Atomic because connections begin and end on different threads, while the listener reads the
  // count to decide whether it may take one more.
  std::atomic<std::size_t> connections{0};
};

// send() applies these last, after the API's own headers, so they replace any header of the same
// name that a handler set.
template <class Body>
void common_headers(http::response<Body>& response) {
  response.set("X-Content-Type-Options", "nosniff");
  response.set("Referrer-Policy", "same-origin");
}

// One client's connection over a plain or a TLS stream; it lives as long as an operation of
// its own is pending.
template <class Stream>
class Connection : public std::enable_shared_from_this<Connection<Stream>> {
 public:
  Connection(Stream stream, Shared& shared, std::string remote_address)
      : stream_(std::move(stream)), shared_(shared), remote_address_(std::move(remote_address)) {
    // Counted from construction to destruction, so a connection that is still in its handshake or
    // already closing takes up a place under max_connections too.
    ++shared_.connections;
  }
  ~Connection() { --shared_.connections; }

  // Separate from the constructor because shared_from_this() works only once a shared_ptr owns the
  // object. After a failed handshake nothing new is started, so the connection ends with its last
  // handler.
  void start() {
    if constexpr (std::is_same_v<Stream, beast::tcp_stream>) {
      read_header();
    } else {
      beast::get_lowest_layer(stream_).expires_after(shared_.settings.header_timeout);
      stream_.async_handshake(ssl::stream_base::server,
                              [self = this->shared_from_this()](beast::error_code error) {
                                if (!error) self->read_header();
                              });
    }
  }

 private:
  static constexpr bool secure = !std::is_same_v<Stream, beast::tcp_stream>;

  void read_header() {
    // A Beast parser reads one message only, so each request gets a new one. buffer_ is kept
    // instead: it may already hold the first bytes of the next request.
    parser_.emplace();
    parser_->header_limit(header_bytes);
    parser_->body_limit(shared_.settings.body_bytes);
    // The deadline covers the wait and the whole header together. With the default settings a new
    // client has 10 seconds for its first header, and a kept connection has 75 seconds for each
    // later one.
    beast::get_lowest_layer(stream_).expires_after(first_request_ ? shared_.settings.header_timeout
                                                                  : shared_.settings.idle_timeout);
    first_request_ = false;
    http::async_read_header(stream_, buffer_, *parser_,
                            [self = this->shared_from_this()](
                                beast::error_code error, std::size_t) { self->on_header(error); });
  }

  void on_header(beast::error_code error) {
    // The parser compares a Content-Length with the limit as soon as it reads it, before any
    // of the body.
    if (error == http::error::body_limit)
      return send_error(http::status::payload_too_large, "the body is larger than the limit", true);
    if (error) return close();  // the client went, timed out, or sent no HTTP
    const auto& request = parser_->get();
    const bool has_body =
        request.method() == http::verb::post || request.method() == http::verb::put;
    // A chunked body has no Content-Length and is refused here as well. The connection closes
    // afterwards, because the unread body would otherwise be taken for the start of the next
    // request.
    if (has_body && !parser_->content_length())
      return send_error(http::status::length_required, "a Content-Length is needed", true);
    beast::get_lowest_layer(stream_).expires_after(shared_.settings.body_timeout);
    http::async_read(stream_, buffer_, *parser_,
                     [self = this->shared_from_this()](beast::error_code read_error, std::size_t) {
                       self->on_body(read_error);
                     });
  }

  void on_body(beast::error_code error) {
    if (error == http::error::body_limit)
      return send_error(http::status::payload_too_large, "the body is larger than the limit", true);
    if (error) return close();
    // The time that a worker needs for its answer does not count against the client; send() sets a
    // new deadline for the write.
    beast::get_lowest_layer(stream_).expires_never();
    // The release must come before the view below, which points into request_. That view holds
    // until send() finishes and clears request_, so whatever a worker needs is copied out of it
    // first.
    request_ = parser_->release();
    const std::string_view target(request_.target().data(), request_.target().size());
    if (target.starts_with("/api/")) return answer_api(target);
    answer_file(target);
  }

  void answer_api(std::string_view target) {
    ApiRequest api_request;
    api_request.method = std::string(request_.method_string());
    // For "/api/x?y=1" the path is "/api/x" and the query is read from "y=1". Without a question
    // mark find gives npos, and substr(0, npos) takes the whole target as the path.
    const std::size_t question = target.find('?');
    api_request.path = std::string(target.substr(0, question));
    if (question != std::string_view::npos)
      api_request.query = decoded_query(target.substr(question + 1));
    // Moving the body avoids a copy of up to body_bytes. The rest of request_ stays in place,
    // since send_api and send still read its version and its keep-alive wish.
    api_request.body = std::move(request_.body());
    // A field that the request lacks reads as an empty string, so the handler cannot tell a
    // missing header from an empty one.
    const auto header = [&](http::field field) { return std::string(request_[field]); };
    api_request.content_type = header(http::field::content_type);
    api_request.authorization = header(http::field::authorization);
    api_request.cookie = header(http::field::cookie);
    api_request.csrf_token = std::string(request_["X-CSRF-Token"]);
    api_request.host = header(http::field::host);
    api_request.remote_address = remote_address_;
    api_request.secure = secure;
    // The store's calls block: they run on a worker, and the answer comes back to this
    // connection's strand.
    net::post(
        shared_.workers, [self = this->shared_from_this(), api_request = std::move(api_request)] {
          ApiResponse answer = self->shared_.api(api_request);
          net::post(self->stream_.get_executor(), [self, answer = std::move(answer)]() mutable {
            self->send_api(std::move(answer));
          });
        });
  }

  void send_api(ApiResponse answer) {
    http::response<http::string_body> response{static_cast<http::status>(answer.status),
                                               request_.version()};
    response.set(http::field::content_type, answer.content_type);
    response.set(http::field::cache_control, "no-store");
    if (answer.content_type.starts_with("text/html"))
      response.set("Content-Security-Policy", report_policy);
    // set() replaces a field of the same name, so a handler's header overrides the content type,
    // the caching and the policy set above. This loop therefore has to come after them.
    for (const auto& [name, value] : answer.headers) response.set(name, value);
    response.body() = std::move(answer.body);
    send(std::move(response), false);
  }

  void answer_file(std::string_view target) {
    const bool head = request_.method() == http::verb::head;
    if (request_.method() != http::verb::get && !head)
      return send_error(http::status::method_not_allowed, "GET or HEAD only", false);
    const std::string_view path = target.substr(0, target.find('?'));
    // Without its final slash the path does not match teacher_prefix, so it needs this case of its
    // own. From "/teacher/" on, the page's relative links resolve below that folder.
    if (path == "/teacher") return redirect("/teacher/");
    if (path.starts_with(teacher_prefix))
      return answer_teacher_page(path.substr(teacher_prefix.size()), head);
    // With no site folder set each path outside the teacher's pages gives 404, and the API still
    // works.
    const auto file = shared_.settings.site
                          ? site_file(*shared_.settings.site, path,
                                      std::string_view(request_[http::field::accept_encoding]))
                          : std::nullopt;
    if (!file) return send_error(http::status::not_found, "no such file", false);
    // A generic lambda, because the answers below have different body types. Vary tells caches
    // that the file sent depends on Accept-Encoding, which site_file is given to choose by.
    const auto headers = [&](auto& response) {
      response.set(http::field::content_type, file->content_type);
      response.set(http::field::cache_control, file->cache_control);
      response.set(http::field::etag, file->etag);
      response.set(http::field::vary, "Accept-Encoding");
      if (!file->content_encoding.empty())
        response.set(http::field::content_encoding, file->content_encoding);
    };
    // Both answers here go without a body: a HEAD gets 200 with the file's size as its
    // Content-Length, and a GET whose tag equals the file's gets 304.
    if (request_[http::field::if_none_match] == file->etag || head) {
      http::response<http::empty_body> response{
          head ? http::status::ok : http::status::not_modified, request_.version()};
      headers(response);
      if (head) response.content_length(file->size);
      return send(std::move(response), false);
    }
    beast::error_code error;
    http::file_body::value_type body;
    body.open(file->file.c_str(), beast::file_mode::scan, error);
    // The file may have gone or become unreadable since site_file found it, so a failed open is
    // answered like a missing file.
    if (error) return send_error(http::status::not_found, "no such file", false);
    http::response<http::file_body> response{std::piecewise_construct,
                                             std::make_tuple(std::move(body)),
                                             std::make_tuple(http::status::ok, request_.version())};
    headers(response);
    response.prepare_payload();
    send(std::move(response), false);
  }

  void answer_teacher_page(std::string_view path, bool head) {
    const auto page = shared_.teacher_pages(path);
    if (!page) return send_error(http::status::not_found, "no such file", false);
    http::response<http::string_body> response{http::status::ok, request_.version()};
    response.set(http::field::content_type, page->content_type);
    response.set(http::field::cache_control, checked_cache);
    response.set("Content-Security-Policy", teacher_page_policy);
    if (!head) response.body() = std::string(page->bytes);
    response.prepare_payload();
    // prepare_payload() has just written a length of 0 for the empty body of a HEAD; this puts the
    // page's real size in its place, so the order of the two matters.
    if (head) response.content_length(page->bytes.size());
    send(std::move(response), false);
  }

  void redirect(std::string_view location) {
    http::response<http::string_body> response{http::status::moved_permanently, request_.version()};
    response.set(http::field::location, location);
    response.prepare_payload();
    send(std::move(response), false);
  }

  void send_error(http::status status, std::string_view message, bool then_close) {
    http::response<http::string_body> response{status,
                                               request_.version() ? request_.version() : 11};
    response.set(http::field::content_type, "application/json");
    // The message goes into the JSON without escaping, so it must hold no quote, backslash or
    // control character. The callers here pass fixed texts.
    response.body() = "{\"error\":\"" + std::string(message) + "\"}";
    send(std::move(response), then_close);
  }

  template <class Body>
  void send(http::response<Body>&& response, bool then_close) {
    common_headers(response);
    // For an error found before on_body, request_ is still empty and says nothing of the client's
    // wish; those callers pass then_close, which decides alone.
    response.keep_alive(!then_close && request_.keep_alive());
    // A HEAD answer says the length of what a GET would send: that is set already.
    if (response.find(http::field::content_length) == response.end()) response.prepare_payload();
    // async_write keeps only a reference to the message, so the handler holds this shared_ptr
    // until the write is done. The deadline below is for the whole answer, a large file included.
    auto message = std::make_shared<http::response<Body>>(std::move(response));
    beast::get_lowest_layer(stream_).expires_after(shared_.settings.body_timeout);
    http::async_write(
        stream_, *message,
        [self = this->shared_from_this(), message](beast::error_code error, std::size_t) {
          // need_eof() is true when the answer does not keep the connection alive, for one because
          // then_close was set. Otherwise the cycle starts again with an empty request.
          if (error || message->need_eof()) return self->close();
          self->request_ = {};
          self->read_header();
        });
  }

  void close() {
    beast::error_code ignored;
    if constexpr (secure) {
      // A TLS shutdown also waits for the client's closing message. The two seconds keep a client
      // that never sends it from holding the socket, which is closed whatever the result.
      beast::get_lowest_layer(stream_).expires_after(std::chrono::seconds(2));
      stream_.async_shutdown([self = this->shared_from_this()](beast::error_code) {
        beast::error_code ignored_too;
        beast::get_lowest_layer(self->stream_).socket().close(ignored_too);
      });
    } else {
      stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
      stream_.socket().close(ignored);
    }
  }

  Stream stream_;
  Shared& shared_;
  std::string remote_address_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  http::request<http::string_body> request_;
  bool first_request_ = true;
};

// Accepts one client at a time: on_accept calls accept() again when it is done, so only one accept
// is pending. The constructor throws when the address cannot be opened, bound or listened on.
class Listener : public std::enable_shared_from_this<Listener> {
 public:
  Listener(net::io_context& context, tcp::endpoint endpoint, Shared& shared, ssl::context* tls)
      : context_(context), acceptor_(context), shared_(shared), tls_(tls) {
    acceptor_.open(endpoint.protocol());
    acceptor_.set_option(net::socket_base::reuse_address(true));
    acceptor_.bind(endpoint);
    acceptor_.listen(net::socket_base::max_listen_connections);
  }
  // Asks the socket and not the settings, since with a port of 0 only the socket knows which one
  // the system picked.
  unsigned short port() const { return acceptor_.local_endpoint().port(); }
  void accept() {
    acceptor_.async_accept(
        net::make_strand(context_),
        [self = shared_from_this()](beast::error_code error, tcp::socket socket) {
          self->on_accept(error, std::move(socket));
        });
  }
  void stop() {
    beast::error_code ignored;
    // Closing makes the pending accept end with operation_aborted, and on_accept then returns
    // without asking for another.
    acceptor_.close(ignored);
  }

 private:
  void on_accept(beast::error_code error, tcp::socket socket) {
    if (error == net::error::operation_aborted) return;
    // With a limit of 10000 a client is taken while 9999 are open and dropped while 10000 are. New
    // connections are counted only from here, one accept after another, so the count cannot pass
    // the limit.
    if (!error && shared_.connections < shared_.settings.max_connections) {
      beast::error_code endpoint_error;
      const auto remote = socket.remote_endpoint(endpoint_error);
      // A client that has already gone has no remote endpoint; its address is then left empty and
      // the connection's first read or handshake fails by itself.
      std::string address = endpoint_error ? "" : remote.address().to_string();
      if (tls_)
        std::make_shared<Connection<beast::ssl_stream<beast::tcp_stream>>>(
            beast::ssl_stream<beast::tcp_stream>(std::move(socket), *tls_), shared_,
            std::move(address))
            ->start();
      else
        std::make_shared<Connection<beast::tcp_stream>>(beast::tcp_stream(std::move(socket)),
                                                        shared_, std::move(address))
            ->start();
    }
    // Past the limit the socket closes as it goes out of scope: the client may try again.
    accept();
  }

  net::io_context& context_;
  tcp::acceptor acceptor_;
  Shared& shared_;
  // Null means plain HTTP.
  ssl::context* tls_;
};

}  // namespace

void serve_http(const HttpSettings& settings, ApiHandler api, EmbeddedFiles teacher_pages,
                const std::function<void(const std::string& url)>& on_listening) {
  // Declared before the io_context: the connections that it still holds when it goes refer to
  // the TLS context and the shared state.
  std::optional<ssl::context> tls;
  if (settings.tls) {
    tls.emplace(ssl::context::tls_server);
    tls->set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 |
                     ssl::context::no_sslv3 | ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1 |
                     ssl::context::single_dh_use);
    // Each file is named in the message; one that the server's user may not read is said so,
    // since TLS alone would only say that it failed (a key that only root may read is the
    // usual cause).
    const auto load = [](const std::filesystem::path& file, const std::string& what,
                         const std::function<void(const std::string&)>& use) {
      if (::access(file.c_str(), R_OK) != 0)
        throw std::runtime_error("cannot read the " + what + " " + file.string() + ": " +
                                 std::strerror(errno));
      try {
        use(file.string());
      } catch (const boost::system::system_error& error) {
        throw std::runtime_error("cannot load the " + what + " " + file.string() + ": " +
                                 error.what());
      }
    };
    // The certificate goes first: OpenSSL checks a key against a certificate that is already
    // loaded, so a pair that does not match is reported as a fault of the private key.
    load(settings.tls->certificate, "certificate",
         [&](const std::string& file) { tls->use_certificate_chain_file(file); });
    load(settings.tls->private_key, "private key",
         [&](const std::string& file) { tls->use_private_key_file(file, ssl::context::pem); });
  }
  // A setting of 0 still gives one worker, since API requests would otherwise never be answered;
  // io_threads is treated alike.
  net::thread_pool workers(std::max<std::size_t>(settings.workers, 1));
  Shared shared{settings, std::move(api), std::move(teacher_pages), workers};
  const auto io_threads = std::max<std::size_t>(settings.io_threads, 1);
  net::io_context context(static_cast<int>(io_threads));
  std::shared_ptr<Listener> listener;
  try {
    listener = std::make_shared<Listener>(
        context, tcp::endpoint(net::ip::make_address(settings.address), settings.port), shared,
        tls ? &*tls : nullptr);
  } catch (const boost::system::system_error& error) {
    throw std::runtime_error("cannot listen on " + settings.address + ":" +
                             std::to_string(settings.port) + ": " + error.code().message());
  }
  listener->accept();
  net::signal_set signals(context, SIGINT, SIGTERM);
  signals.async_wait([&](beast::error_code, int) {
    listener->stop();
    context.stop();
  });
  // An IPv6 address needs brackets in a URL to keep its colons apart from the port: "::1" with
  // port 8080 becomes "[::1]:8080".
  const bool v6 = net::ip::make_address(settings.address).is_v6();
  on_listening(std::string(tls ? "https://" : "http://") + (v6 ? "[" : "") + settings.address +
               (v6 ? "]" : "") + ":" + std::to_string(listener->port()) + "/");
  std::vector<std::thread> threads;
  // The calling thread runs the context as well, so the loop starts at 1: with io_threads at 2 it
  // makes one more thread.
  for (std::size_t i = 1; i < io_threads; ++i) threads.emplace_back([&] { context.run(); });
  context.run();
  for (std::thread& thread : threads) thread.join();
  // API calls already handed to the workers finish here. They hold their connection and post into
  // the context, so both must still exist; the stopped context no longer runs what they post.
  workers.join();
}

}  // namespace school_server
