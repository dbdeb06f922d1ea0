// A window showing the screen layer: the 256 glyphs, the four colours and the drawing
// operations; the keys typed are echoed in the key notation. T plays a tune, B beeps,
// Esc (or closing the window) ends.
//   window_demo [EVENTS_FILE]   also logs the keys, tunes and beeps to EVENTS_FILE

#include <cstdio>
#include <exception>
#include <string>
#include <utility>

#include "drillkit/key_notation.h"
#include "drillkit/machine.h"
#include "drillkit/window_platform.h"

namespace {

void draw_demo(drillkit::Screen& screen) {
  screen.line(0, 0, 319, 199, 1, drillkit::Shape::outline);
  screen.locate(2, 13);
  screen.print("Screen layer demo");
  for (int code = 0; code < 256; ++code) {
    screen.put_glyph(4 + code / 32, 5 + code % 32, static_cast<unsigned char>(code));
  }
  for (int colour = 0; colour < 4; ++colour) {
    screen.line(40 + 60 * colour, 108, 90 + 60 * colour, 124, colour, drillkit::Shape::filled);
    screen.line(40 + 60 * colour, 108, 90 + 60 * colour, 124, 3, drillkit::Shape::outline);
  }
  screen.line(40, 136, 280, 152, 2);
  screen.circle(160, 144, 6, 3);
  screen.locate(21, 3);
  screen.print("T: tune   B: beep   Esc: end");
}

}  // namespace

int main(int argc, char** argv) {
  try {
    auto platform = drillkit::make_window_platform({.title = "window_demo"});
    drillkit::EventLog events = argc > 1 ? drillkit::EventLog{argv[1]} : drillkit::EventLog{};
    drillkit::Machine machine{*platform, {}, std::move(events)};
    drillkit::Screen& screen = machine.screen();
    draw_demo(screen);
    for (;;) {
      const std::string key = machine.wait_key();
      if (key == std::string(1, drillkit::key_esc)) return 0;
      if (key == "t" || key == "T") machine.play_tune("mb L15 n45n15n15");
      if (key == "b" || key == "B") machine.beep();
      screen.line(8, 184, 311, 191, 0, drillkit::Shape::filled);
      screen.locate(24, 3);
      screen.print("Key: " + drillkit::key_to_notation(key));
    }
  } catch (const drillkit::ProgramEnd& end) {
    return drillkit::exit_status(end.kind);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "window_demo: %s\n", error.what());
    return 1;
  }
}
