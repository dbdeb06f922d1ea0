// How long a lesson waits for a history server that is down: ten problems' lines written and
// sent one by one to the server the connection string names (give one that does not answer),
// each flush timed, and the lines counted in the class folder afterwards.
//   history_server_down 'host=10.255.255.1 dbname=none connect_timeout=2'

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "drillkit/answer_history.h"
#include "history_store/history_server.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: history_server_down CONNINFO\n");
    return 2;
  }
  const auto folder =
      std::filesystem::temp_directory_path() / ("server-down-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const auto file = folder / "HISTORY.JSONL";
  constexpr int problem_count = 10;
  double longest_s = 0, total_s = 0;
  {
    history_store::HistorySender sender{argv[1], file, "bench"};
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
