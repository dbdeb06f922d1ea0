// Measures the CPU that a program waiting in a window uses: opens the window platform,
// shows a screen, then waits as a tutor does and prints the CPU time (all threads) per
// wall-clock second. Whoever runs it types into the window meanwhile (bench/run.sh does
// so with xdotool).
//   idle_cpu pause SECONDS    one pause of SECONDS, as the tutors' pauses wait
//   idle_cpu key              waits for one key, as the key routines wait
//   idle_cpu ... --tune       plays a tune first, so that the sound device has been used

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string_view>

#include "drillkit/machine.h"
#include "drillkit/window_platform.h"

namespace {

double cpu_seconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double wall_seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

int usage() {
  std::fprintf(stderr, "usage: idle_cpu pause SECONDS | key [--tune]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  const std::string_view mode = argv[1];
  double pause_s = 0;
  int next = 2;
  if (mode == "pause") {
    if (argc < 3) return usage();
    pause_s = std::atof(argv[2]);
    next = 3;
  } else if (mode != "key") {
    return usage();
  }
  const bool with_tune = next < argc && std::string_view(argv[next]) == "--tune";
  try {
    auto platform = drillkit::make_window_platform({.title = "idle_cpu"});
    drillkit::Machine machine{*platform};
    machine.screen().locate(12, 12);
    machine.screen().print("Waiting quietly.");
    machine.screen().line(8, 80, 311, 119, 1, drillkit::Shape::outline);
    if (with_tune) machine.play_tune("mb L15 n45n15n15");
    machine.sleep_for(0);  // shows the screen, so that only the waiting is measured

    const double cpu_start = cpu_seconds();
    const double wall_start = wall_seconds();
    if (pause_s > 0) {
      machine.sleep_for(pause_s);
    } else {
      machine.wait_key(drillkit::AcceptedKeys::any());
    }
    const double cpu = cpu_seconds() - cpu_start;
    const double wall = wall_seconds() - wall_start;
    std::printf("waited %.3f s (%s%s): CPU %.4f s, %.3f %% of a core\n", wall,
                pause_s > 0 ? "in a pause" : "for a key", with_tune ? ", tune played" : "", cpu,
                100 * cpu / wall);
    if (pause_s > 0) std::printf("the pause ended %.1f ms late\n", 1000 * (wall - pause_s));
    return 0;
  } catch (const drillkit::ProgramEnd& end) {
    return drillkit::exit_status(end.kind);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "idle_cpu: %s\n", error.what());
    return 1;
  }
}
