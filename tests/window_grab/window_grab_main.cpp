// For the window tests' scripts, which run beside the program on the virtual display:
//   window_grab PID OUT.ppm               waits for the process's first frame (the first
//                                         grab that is not one colour) and writes it
//   window_grab PID OUT.ppm EXPECTED.ppm  waits until the window shows EXPECTED and writes
//                                         the last grab
// Each waits up to 10 s; exit status 1 when the window never showed what was waited for.

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>

#include "window_image.h"

namespace {

constexpr double interval_s = 0.01;
constexpr double timeout_s = 10;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: window_grab PID OUT.ppm [EXPECTED.ppm]\n");
    return 2;
  }
  try {
    std::optional<window_grab::WindowImage> expected;
    if (argc == 4) {
      expected = window_grab::read_ppm(argv[3]);
      if (!expected) {
        std::fprintf(stderr, "window_grab: %s is no PPM image\n", argv[3]);
        return 2;
      }
    }
    const auto done = [&](const window_grab::WindowImage& image) {
      return expected ? image == *expected : !image.one_colour();
    };
    window_grab::XDisplay display;
    const auto image =
        display.grab_until(static_cast<pid_t>(std::atol(argv[1])), done, interval_s, timeout_s);
    if (!image) {
      std::fprintf(stderr, "window_grab: process %s showed no window\n", argv[1]);
      return 1;
    }
    if (!window_grab::write_ppm(*image, argv[2])) {
      std::fprintf(stderr, "window_grab: cannot write %s\n", argv[2]);
      return 1;
    }
    return done(*image) ? 0 : 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "window_grab: %s\n", error.what());
    return 1;
  }
}
