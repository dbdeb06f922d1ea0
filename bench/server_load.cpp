// The school server under a school's load, on loopback: many devices (one connection each)
// send answer lines at a steady rate while idle keep-alive connections are held open. Prints
// the sends' throughput and latency (p50, p99), a new connection's latency meanwhile, the
// lines the server stored against those sent (lost: must be 0), and the server's memory idle
// and under load.
//
//   server_load URL CLASS_CODE PASSWORD_FILE SERVER_PID [--devices N] [--lines N]
//               [--rate SENDS_PER_S] [--idle N]
//
// URL, CLASS_CODE and PASSWORD_FILE as server/tests/scratch_school.sh prints them; the
// teacher is "teacher". Only 127.0.0.1 is sent to.

#include <sys/resource.h>

#include <algorithm>
// Boost 1.74's awaitable.hpp uses std::exchange without including it.
#include <utility>
// (before Asio)
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <nlohmann/json.hpp>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace beast = boost::beast;
namespace http = beast::http;
namespace net = boost::asio;
using tcp = net::ip::tcp;
using nlohmann::json;
using Clock = std::chrono::steady_clock;
using net::awaitable;
using net::use_awaitable;

// Loads a server with many connections from one thread: main reads the arguments into the
// settings, starts the load as a coroutine and runs the event loop until no work is left. The load
// first opens the idle connections and joins the devices, then starts one sending coroutine for
// each device and one that watches the server. These share one set of results without a lock, as
// they take turns on the same thread. When the last sender is done, the stored lines are read back
// over a teacher login. The figures are printed only after the event loop has ended without a
// failure.
struct Settings {
  unsigned short port = 0;
  std::string class_code;
  std::string password;
  int server_pid = 0;
  int devices = 2000;
  int lines = 20;
  double rate = 0;  // sends per second; 0: all of them within 60 s
  int idle = 1000;
};

// Two 64-bit numbers make 32 hex digits. The width holds for one output only and so is set twice,
// while hex and the zero fill stay in force; without the fill, small numbers would be padded with
// blanks.
std::string random_id(std::mt19937_64& random) {
  std::ostringstream id;
  id << std::hex << std::setfill('0') << std::setw(16) << random() << std::setw(16) << random();
  return id.str();
}

// Only the id and the last name vary between lines; the rest is constant, so the lines of a run
// have nearly the same size.
json history_line(std::mt19937_64& random, int device) {
  return {{"v", 1},
          {"id", random_id(random)},
          {"time", "2026-03-02T10:00:01.500+01:00"},
          {"last_name", "Student" + std::to_string(device)},
          {"first_name", "Ann"},
          {"tutor", "numline"},
          {"option", 3},
          {"level", 1},
          {"kind", "problem"},
          {"problem", "3 + -5 ="},
          {"answer", "-2"},
          {"typed", json::array({"-2"})},
          {"right", true},
          {"finished", true},
          {"diagnosis", ""},
          {"seconds", 2.5},
          {"hint", false},
          {"replay", false}};
}

http::request<http::string_body> post(const std::string& target, const std::string& body,
                                      const std::string& token = "") {
  http::request<http::string_body> request{http::verb::post, target, 11};
  request.set(http::field::host, "127.0.0.1");
  request.set(http::field::content_type, "application/json");
  // Join and login requests pass no token and so go out without the Authorization header.
  if (!token.empty()) request.set(http::field::authorization, "Bearer " + token);
  request.body() = body;
  // Sets Content-Length from the body, so it has to come after the body is assigned.
  request.prepare_payload();
  return request;
}

// The server's resident memory in KiB, from /proc.
long resident_kib(int pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  // For "VmRSS:   12345 kB", substr(6) cuts off the label, and stol skips the blanks and stops
  // before the unit, giving 12345.
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  // The process is gone or has no such line. The peak starts at 0 and is raised with max, so a -1
  // never lowers it.
  return -1;
}

// Takes its own copy, so sorting leaves the caller's order alone. With 10 values, share 0.5 gives
// index 5 and 0.99 gives 9; share 1.0 gives 10, which is cut to 9, the largest value.
double percentile(std::vector<double> values, double share) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1,
                         static_cast<std::size_t>(share * static_cast<double>(values.size())))];
}

// Filled by the senders and the watcher while the load runs. An answer with a status other than
// 200 counts as a failed send but still adds its time to send_ms.
struct Results {
  std::vector<double> send_ms;
  std::vector<double> new_connection_ms;
  long sent_lines = 0;
  long acknowledged_lines = 0;
  long failed_sends = 0;
  long peak_kib = 0;
};

// The coroutines keep a pointer to this object and use its members, so it must stay in place until
// the event loop has returned.
class Load {
 public:
  Load(net::io_context& context, Settings settings)
      : context_(context), settings_(std::move(settings)) {}

  awaitable<void> run() {
    endpoint_ = {net::ip::make_address("127.0.0.1"), settings_.port};
    // The idle connections: each makes one request, then waits.
    std::vector<std::unique_ptr<beast::tcp_stream>> idle;
    for (int i = 0; i < settings_.idle; ++i) {
      auto stream = std::make_unique<beast::tcp_stream>(context_);
      co_await stream->async_connect(endpoint_, use_awaitable);
      co_await exchange(*stream,
                        post("/api/v1/join", R"({"class_code": ")" + settings_.class_code + "\"}"));
      // The vector keeps the connection open until the end of the load; a stream that went out of
      // scope would close it.
      idle.push_back(std::move(stream));
    }
    // This blocks the only thread, which holds up nothing here: no sender or watcher has been
    // started yet.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    idle_kib_ = resident_kib(settings_.server_pid);

    // Each device joins once, on its own connection.
    std::vector<std::string> tokens;
    std::vector<std::unique_ptr<beast::tcp_stream>> streams;
    for (int device = 0; device < settings_.devices; ++device) {
      auto stream = std::make_unique<beast::tcp_stream>(context_);
      co_await stream->async_connect(endpoint_, use_awaitable);
      const auto answer = co_await exchange(
          *stream, post("/api/v1/join", R"({"class_code": ")" + settings_.class_code + "\"}"));
      // An answer without a token leaves an empty string, and that device's sends then carry no
      // Authorization header.
      tokens.push_back(json::parse(answer.body()).value("device_token", ""));
      streams.push_back(std::move(stream));
    }
    const double total_sends = static_cast<double>(settings_.devices) * settings_.lines;
    // By default 2000 devices x 20 lines are 40,000 sends, spread over 60 s: about 667 a second.
    const double rate = settings_.rate > 0 ? settings_.rate : total_sends / 60.0;
    // The start lies a little ahead, so that the senders can be spawned before the first send is
    // due.
    start_ = Clock::now() + std::chrono::milliseconds(200);
    // Set before anything is spawned: the watcher's loop runs only while this is above 0, and each
    // sender takes 1 off as it ends.
    remaining_ = settings_.devices;
    for (int device = 0; device < settings_.devices; ++device)
      net::co_spawn(context_,
                    send_lines(*streams[static_cast<std::size_t>(device)],
                               tokens[static_cast<std::size_t>(device)], device, rate),
                    net::detached);
    net::co_spawn(context_, watch(), net::detached);
    net::steady_timer done(context_);
    // The senders hold references to the streams in this coroutine's frame, so it must not end
    // before them. The count is looked at every 50 ms, so the elapsed time can include about that
    // much waiting after the last send.
    while (remaining_ > 0) {
      done.expires_after(std::chrono::milliseconds(50));
      co_await done.async_wait(use_awaitable);
    }
    elapsed_s_ = std::chrono::duration<double>(Clock::now() - start_).count();
    for (auto& stream : idle) stream->close();
    for (auto& stream : streams) stream->close();
    load_kib_ = results_.peak_kib;
    stored_lines_ = co_await stored_lines();
  }

  void print() const {
    const double sends = static_cast<double>(results_.send_ms.size());
    // Lost is acknowledged minus stored, but not below 0: 100 acknowledged and 98 stored give 2,
    // while 140 stored give 0. The stored count is the class's total, so lines it held before the
    // run are in it too.
    std::cout << std::fixed << std::setprecision(1) << "devices " << settings_.devices << " x "
              << settings_.lines << " lines, one line a send; " << settings_.idle
              << " idle keep-alive connections\n"
              << "sends " << sends << " in " << elapsed_s_ << " s: " << sends / elapsed_s_
              << " sends/s\n"
              << "send latency p50 " << percentile(results_.send_ms, 0.5) << " ms, p99 "
              << percentile(results_.send_ms, 0.99) << " ms, max "
              << percentile(results_.send_ms, 1.0) << " ms\n"
              << "a new connection's request meanwhile: p50 "
              << percentile(results_.new_connection_ms, 0.5) << " ms, max "
              << percentile(results_.new_connection_ms, 1.0) << " ms ("
              << results_.new_connection_ms.size() << " tries)\n"
              << "lines sent " << results_.sent_lines << ", acknowledged "
              << results_.acknowledged_lines << ", stored " << stored_lines_ << ", lost "
              << results_.acknowledged_lines - std::min(stored_lines_, results_.acknowledged_lines)
              << ", failed sends " << results_.failed_sends << "\n"
              << "server RSS idle (with the idle connections) "
              << static_cast<double>(idle_kib_) / 1024.0 << " MiB, under load (peak) "
              << static_cast<double>(load_kib_) / 1024.0 << " MiB\n";
  }

 private:
  // One request and its whole answer. The request is taken by value, so it lives in the
  // coroutine's frame while the write is suspended. The read buffer is new for each call, which
  // suits streams where the next request waits for the previous answer.
  awaitable<http::response<http::string_body>> exchange(beast::tcp_stream& stream,
                                                        http::request<http::string_body> request) {
    co_await http::async_write(stream, request, use_awaitable);
    beast::flat_buffer buffer;
    http::response<http::string_body> response;
    co_await http::async_read(stream, buffer, response, use_awaitable);
    co_return response;
  }

  awaitable<void> send_lines(beast::tcp_stream& stream, std::string token, int device,
                             double rate) {
    // The seed depends on the device number alone: devices get different id sequences, and a
    // device gets the same ids again in every run.
    std::mt19937_64 random(static_cast<std::uint64_t>(device) * 7919 + 1);
    net::steady_timer timer(context_);
    for (int k = 0; k < settings_.lines; ++k) {
      // Sends are spread evenly: the devices take turns, one send every 1/rate seconds.
      const double at_s = (static_cast<double>(k) * settings_.devices + device) / rate;
      timer.expires_at(start_ + std::chrono::duration_cast<Clock::duration>(
                                    std::chrono::duration<double>(at_s)));
      co_await timer.async_wait(use_awaitable);
      const json body = {{"lines", json::array({history_line(random, device)})}};
      // Taken after the wait and after the body is built, so the latency covers the request and
      // its answer, not a late start.
      const auto started = Clock::now();
      results_.sent_lines += 1;
      try {
        const auto answer = co_await exchange(stream, post("/api/v1/lines", body.dump(), token));
        results_.send_ms.push_back(
            std::chrono::duration<double, std::milli>(Clock::now() - started).count());
        if (answer.result_int() == 200)
          results_.acknowledged_lines +=
              static_cast<long>(json::parse(answer.body())["acknowledged"].size());
        else
          ++results_.failed_sends;
      } catch (const std::exception&) {
        // Caught here so that the sender goes on to its next line and still counts itself off at
        // the end; an exception that left the coroutine would keep run() waiting for good.
        ++results_.failed_sends;
      }
    }
    --remaining_;
  }

  // Every half second: the server's memory, and one request on a new connection.
  awaitable<void> watch() {
    net::steady_timer timer(context_);
    while (remaining_ > 0) {
      // Sampled about twice a second, so a shorter peak between two samples isn't seen.
      results_.peak_kib = std::max(results_.peak_kib, resident_kib(settings_.server_pid));
      beast::tcp_stream stream(context_);
      // The clock starts before the connect, so the time includes setting up the connection. The
      // stream is local to the loop and closes at the end of each pass.
      const auto started = Clock::now();
      co_await stream.async_connect(endpoint_, use_awaitable);
      http::request<http::string_body> request{http::verb::get, "/api/v1/session", 11};
      request.set(http::field::host, "127.0.0.1");
      co_await exchange(stream, request);
      results_.new_connection_ms.push_back(
          std::chrono::duration<double, std::milli>(Clock::now() - started).count());
      timer.expires_after(std::chrono::milliseconds(500));
      co_await timer.async_wait(use_awaitable);
    }
  }

  // How many lines the class holds, as its teacher sees it.
  awaitable<long> stored_lines() {
    beast::tcp_stream stream(context_);
    co_await stream.async_connect(endpoint_, use_awaitable);
    json credentials;
    credentials["name"] = "teacher";
    credentials["password"] = settings_.password;
    const auto login = co_await exchange(stream, post("/api/v1/login", credentials.dump()));
    // Keeps the name and value and drops the attributes: "a=b; Path=/" becomes "a=b".
    const std::string cookie(
        login[http::field::set_cookie].substr(0, login[http::field::set_cookie].find(';')));
    http::request<http::string_body> request{http::verb::get, "/api/v1/classes", 11};
    request.set(http::field::host, "127.0.0.1");
    request.set(http::field::cookie, cookie);
    const auto classes = co_await exchange(stream, request);
    // Reads the first class in the teacher's list; a class without a "lines" field counts as 0. An
    // empty list makes at(0) throw, which ends run() and reaches main as the failure.
    co_return json::parse(classes.body()).at(0).value("lines", 0L);
  }

  net::io_context& context_;
  Settings settings_;
  tcp::endpoint endpoint_;
  Clock::time_point start_;
  int remaining_ = 0;
  Results results_;
  long idle_kib_ = 0, load_kib_ = 0, stored_lines_ = 0;
  double elapsed_s_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::cerr
        << "usage: server_load URL CLASS_CODE PASSWORD_FILE SERVER_PID [--devices N] [--lines N] "
           "[--rate SENDS_PER_S] [--idle N]\n";
    return 2;
  }
  Settings settings;
  std::smatch found;
  const std::string url = argv[1];
  if (!std::regex_match(url, found, std::regex("http://127\\.0\\.0\\.1:(\\d+)/"))) {
    std::cerr << "server_load: only http://127.0.0.1:PORT/ is sent to\n";
    return 2;
  }
  settings.port = static_cast<unsigned short>(std::stoi(found[1]));
  settings.class_code = argv[2];
  // Reads up to the first white space, so a line end after the password isn't taken as part of it.
  std::ifstream(argv[3]) >> settings.password;
  settings.server_pid = std::stoi(argv[4]);
  // Options come as pairs of name and value, so the index moves by two. Values are read as
  // doubles, which suits a fractional rate, and are cut to whole numbers for the counts.
  for (int i = 5; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    const double value = std::stod(argv[i + 1]);
    if (option == "--devices")
      settings.devices = static_cast<int>(value);
    else if (option == "--lines")
      settings.lines = static_cast<int>(value);
    else if (option == "--rate")
      settings.rate = value;
    else if (option == "--idle")
      settings.idle = static_cast<int>(value);
  }
  // One file for each connection.
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) == 0) {
    // The defaults hold 3000 connections at once, more than a common soft limit of 1024 files; a
    // process may raise its soft limit as far as the hard one.
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &limit);
  }
  net::io_context context(1);
  Load load(context, settings);
  std::exception_ptr failure;
  // An exception from run() is stored here and reported after the loop, in place of the figures.
  net::co_spawn(context, load.run(), [&](std::exception_ptr error) { failure = error; });
  // Returns when no coroutine is left, so also after the watcher's last wait, which can outlast
  // run().
  context.run();
  if (failure) {
    try {
      std::rethrow_exception(failure);
    } catch (const std::exception& error) {
      std::cerr << "server_load: " << error.what() << '\n';
      return 1;
    }
  }
  load.print();
  return 0;
}
