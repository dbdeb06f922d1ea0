// How long a lesson waits for a school server that does not answer: ten problems' lines
// written and sent one by one, each flush timed, and the lines counted in the class folder
// afterwards. Without an address it listens on a loopback port of its own that takes
// connections but never answers (a server that hangs), with one it sends there.
//   history_server_down [URL]

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "drillkit/answer_history.h"
#include "history_store/school_server.h"

namespace {

// A loopback address whose connections are queued and never answered; empty on a fault.
std::string silent_server() {
  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      ::listen(listener, 16) != 0 ||
      ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    return {};
  return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2) {
    std::fprintf(stderr, "usage: history_server_down [URL]\n");
    return 2;
  }
  const std::string server = argc == 2 ? argv[1] : silent_server();
  if (server.empty()) {
    std::perror("history_server_down: cannot listen on the loopback address");
    return 1;
  }
  const auto folder =
      std::filesystem::temp_directory_path() / ("server-down-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  // The device's token goes to a state folder of the run's own.
  ::setenv("XDG_STATE_HOME", folder.c_str(), 1);
  const auto file = folder / "HISTORY.JSONL";
  constexpr int problem_count = 10;
  double longest_s = 0, total_s = 0;
  {
    history_store::ClassDevice device{{server, "BENCH23", ""}};
    history_store::HistorySender sender{device, file};
    drillkit::AnswerHistory history{file, [] {
                                      return drillkit::LocalDay{"2026-03-02", "+00:00"};
                                    }};
    history.after_write = [&] { sender.send_pending(); };
    for (int i = 0; i < problem_count; ++i) {
      drillkit::HistoryEntry entry;
      entry.tutor = "timesign";
      entry.problem = std::to_string(i) + " X 3 =";
      history.add(entry, 36000 + i);
      const auto start = std::chrono::steady_clock::now();
      history.flush();
      const double flush_s =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      longest_s = std::max(longest_s, flush_s);
      total_s += flush_s;
    }
  }
  std::string error;
  const auto tally = drillkit::read_history_file(
      file, [](drillkit::HistoryEntry&&) {}, error);
  std::printf("flushes %d, longest %.3f s, all together %.3f s, lines kept %lld of %d\n",
              problem_count, longest_s, total_s,
              tally ? static_cast<long long>(tally->entries) : 0LL, problem_count);
  std::filesystem::remove_all(folder);
  return 0;
}
