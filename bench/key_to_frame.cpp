// Measures the time from a key press to the frame that shows it, in a window: pushes a
// key into SDL's event queue as the keyboard would, lets the program read it, draw it and
// present the screen (the renderer's present has returned), and prints the median and the
// slowest tenth of many presses. Run it under a display (xvfb-run on a server).
//   key_to_frame [PRESSES [RENDERER]]    PRESSES defaults to 200, RENDERER (software or gpu)
//                                        to software

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "drillkit/machine.h"
#include "drillkit/window_platform.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

void press(char key) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  event.text.text[0] = key;
  SDL_PushEvent(&event);
}

}  // namespace

int main(int argc, char** argv) {
  const int presses = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
  const auto renderer = drillkit::renderer_named(argc > 2 ? argv[2] : "software");
  if (!renderer) {
    std::fprintf(stderr, "key_to_frame: the renderer is software or gpu\n");
    return 2;
  }
  try {
    auto platform = drillkit::make_window_platform(
        {.title = "key_to_frame", .mute = true, .renderer = *renderer});
    drillkit::Machine machine{*platform};
    drillkit::Screen& screen = machine.screen();
    screen.print("Key pressed:");
    machine.sleep_for(0);

    std::vector<double> latencies_ms;
    for (int i = 0; i < presses; ++i) {
      const char key = static_cast<char>('a' + i % 26);
      const auto pressed = SteadyClock::now();
      press(key);
      const std::string read = machine.wait_key(drillkit::AcceptedKeys::any());
      screen.locate(12, 20);
      screen.print(read);
      machine.sleep_for(0);  // presents the changed screen
      latencies_ms.push_back(
          std::chrono::duration<double, std::milli>(SteadyClock::now() - pressed).count());
    }
    std::sort(latencies_ms.begin(), latencies_ms.end());
    const auto at = [&](double share) {
      return latencies_ms[static_cast<std::size_t>(share *
                                                   static_cast<double>(latencies_ms.size() - 1))];
    };
    std::printf(
        "key press to frame presented: median %.2f ms, 90th percentile %.2f ms (%d presses)\n",
        at(0.5), at(0.9), presses);
    return 0;
  } catch (const drillkit::ProgramEnd& end) {
    return drillkit::exit_status(end.kind);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "key_to_frame: %s\n", error.what());
    return 1;
  }
}
