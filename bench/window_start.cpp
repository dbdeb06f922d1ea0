// Starts a program in a window and measures it as a student's PC would see it, on the X
// display of $DISPLAY (xvfb-run on a server): the time from exec to its first frame (when the
// X server reported the drawing that a grab of its window then showed not all in one colour;
// the window is grabbed only after it was drawn into, since grabbing it all the time would
// keep the X server busy and slow the program down), then, once it has waited a second,
// its peak resident memory (VmHWM), its proportional share of memory (PSS), its threads and
// the shared libraries it has loaded. Prints one line and ends the program. With --user, the
// program runs as that user (window_start must then run as root), as on a PC where a student
// logs in: some libraries treat root otherwise (libX11 keeps no compiled Compose table for it).
//   window_start [--user NAME] PROGRAM [ARGUMENT...]

#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "window_image.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr double start_timeout_s = 20;
constexpr auto settle_time = std::chrono::seconds(1);

// The number after `key` in a /proc file of "Key: number ..." lines; -1 when there is none.
long proc_figure(const std::string& file, const std::string& key) {
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(key, 0) == 0) return std::stol(line.substr(key.size()));
  }
  return -1;
}

// The shared libraries mapped into the process.
std::size_t libraries_loaded(pid_t pid) {
  std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
  std::set<std::string> libraries;
  for (std::string line; std::getline(maps, line);) {
    const auto path = line.find('/');
    if (path != std::string::npos && line.find(".so", path) != std::string::npos)
      libraries.insert(line.substr(path));
  }
  return libraries.size();
}

// Who the program runs as: its user and group numbers, looked up before the fork.
struct RunAs {
  uid_t user;
  gid_t group;
};

RunAs user_named(const char* name) {
  const passwd* entry = getpwnam(name);
  if (entry == nullptr) throw std::runtime_error(std::string("no user ") + name);
  return {entry->pw_uid, entry->pw_gid};
}

// In the child: the user's identity alone (no groups of root's kept), then the program.
[[noreturn]] void exec_program(char** program, const std::optional<RunAs>& run_as) {
  if (run_as && (setgroups(1, &run_as->group) != 0 || setgid(run_as->group) != 0 ||
                 setuid(run_as->user) != 0)) {
    std::perror("window_start: cannot take the user's identity");
    _exit(127);
  }
  execv(program[0], program);
  std::perror(program[0]);
  _exit(127);
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<RunAs> run_as;
  int first = 1;
  try {
    if (argc > 2 && std::string_view(argv[1]) == "--user") {
      run_as = user_named(argv[2]);
      first = 3;
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "window_start: %s\n", error.what());
    return 2;
  }
  if (argc <= first) {
    std::fprintf(stderr, "usage: window_start [--user NAME] PROGRAM [ARGUMENT...]\n");
    return 2;
  }
  char** program = argv + first;
  try {
    window_grab::XDisplay display;
    const auto started = SteadyClock::now();
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("cannot fork");
    if (pid == 0) exec_program(program, run_as);
    const auto first_frame = display.grab_changes_until(
        pid, [](const window_grab::WindowImage& image) { return !image.one_colour(); },
        start_timeout_s);
    std::this_thread::sleep_for(settle_time);
    const std::string proc = "/proc/" + std::to_string(pid);
    const long peak_kib = proc_figure(proc + "/status", "VmHWM:");
    const long threads = proc_figure(proc + "/status", "Threads:");
    const long pss_kib = proc_figure(proc + "/smaps_rollup", "Pss:");
    const std::size_t libraries = libraries_loaded(pid);
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!first_frame || first_frame->image.one_colour()) {
      std::fprintf(stderr, "window_start: %s showed no frame\n", program[0]);
      return 1;
    }
    const double first_frame_ms =
        std::chrono::duration<double, std::milli>(first_frame->shown - started).count();
    std::printf("first frame %.1f ms; VmHWM %.1f MiB; PSS %.1f MiB; %ld threads; %zu libraries\n",
                first_frame_ms, static_cast<double>(peak_kib) / 1024,
                static_cast<double>(pss_kib) / 1024, threads, libraries);
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "window_start: %s\n", error.what());
    return 1;
  }
}
