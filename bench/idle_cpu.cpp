// Measures the CPU that a program waiting in a window uses: opens the window platform,
// shows a screen, then waits as a tutor does and prints CPU time per wall-clock second.
//   idle_cpu [SECONDS]        a pause of SECONDS (default 10), as sleep_for waits
//   idle_cpu --key            waits for one key with no timeout, as wait_key waits
//   idle_cpu ... --tune       plays a tune first, so that the sound device is busy too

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

}  // namespace

int main(int argc, char** argv) {
  double pause_s = 10;
  bool wait_for_key = false;
  bool with_tune = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--key") {
      wait_for_key = true;
    } else if (arg == "--tune") {
      with_tune = true;
    } else {
      pause_s = std::atof(argv[i]);
    }
  }
  try {
    auto platform = drillkit::make_window_platform({.title = "idle_cpu"});
    drillkit::Machine machine{*platform};
    machine.screen().locate(12, 12);
    machine.screen().print("Waiting quietly.");
    machine.screen().line(8, 80, 311, 119, 1, drillkit::Shape::outline);
    if (with_tune) machine.play_tune("mb L15 n45n15n15");
    machine.wait_for_input(0);  // shows the screen, so that only the waiting is measured

    const double cpu_start = cpu_seconds();
    const double wall_start = wall_seconds();
    if (wait_for_key) {
      machine.wait_key();
    } else {
      machine.sleep_for(pause_s);
    }
    const double cpu = cpu_seconds() - cpu_start;
    const double wall = wall_seconds() - wall_start;
    std::printf("waited %.3f s (%s%s): CPU %.3f s, %.2f %% of a core\n", wall,
                wait_for_key ? "for a key" : "in a pause", with_tune ? ", tune played" : "", cpu,
                100 * cpu / wall);
    if (!wait_for_key) std::printf("the pause ended %.1f ms late\n", 1000 * (wall - pause_s));
    return 0;
  } catch (const drillkit::ProgramEnd& end) {
    return drillkit::exit_status(end.kind);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "idle_cpu: %s\n", error.what());
    return 1;
  }
}
