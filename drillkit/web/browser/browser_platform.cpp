// The platform of the browser build: the page's canvas, keys and Web Audio, the time of
// day. It is linked in place of the window's loader, so that a program of the one image
// asks for a window exactly as on the desktop and gets the page.
#include <cmath>
#include <memory>
#include <vector>

#include "browser_key.h"
#include "drillkit/platform.h"
#include "drillkit/screen.h"
#include "drillkit/square_wave_synth.h"
#include "drillkit/touch_keys.h"
#include "drillkit/window_loader.h"
#include "page_calls.h"

namespace drillkit {
namespace {

constexpr double beep_frequency_hz = 800;
constexpr std::int16_t amplitude = 6000;  // as loud as the window's sound

class BrowserPlatform final : public Platform {
 public:
  explicit BrowserPlatform(const WindowSettings& settings)
      : palette_(settings.palette), mute_(settings.mute) {}

  void present(const Screen& screen) override { page::show_screen(screen.pixels(), palette_); }

  std::string read_key() override {
    // The page queues every press it does not keep for itself; those that are no key of
    // the program (Shift, PageUp, a character outside code page 437) are passed over here.
    for (std::string name = page::take_key_name(); !name.empty(); name = page::take_key_name())
      if (std::string key = key_of_browser_key(name); !key.empty()) return key;
    return {};
  }

  void wait_for_key() override { page::sleep_until_key(); }

  void pause(double length_s) override {
    // Timers may fire early: sleep again until the deadline has passed.
    const double deadline_ms = page::steady_ms() + length_s * 1000;
    for (double left_ms = length_s * 1000; left_ms > 0; left_ms = deadline_ms - page::steady_ms())
      page::sleep_ms(std::ceil(left_ms));
  }

  double clock_s() override { return page::time_of_day_s(); }

  void set_accepted_keys(const AcceptedKeys& keys) override {
    std::vector<std::string> names;
    for (const std::string& key : offered_keys(keys))
      if (std::string name = browser_key_name(key); !name.empty()) names.push_back(std::move(name));
    page::offer_keys(names);
  }

  bool say(std::string_view text) override { return page::say(text); }

  void beep() override {
    play([](SquareWaveSynth& synth) { synth.start_beep(beep_frequency_hz, beep_length_s); },
         page::SoundStart::at_once);
    pause(beep_length_s);
  }

  void play_tune(const std::vector<Note>& notes) override {
    play([&notes](SquareWaveSynth& synth) { synth.add_notes(notes); },
         page::SoundStart::after_queued);
  }

 private:
  // The whole sound rendered at once by the synthesiser and handed to the page, which
  // plays it on the audio thread: the program is never called back for samples.
  template <class Start>
  void play(Start start, page::SoundStart when) {
    const int rate = page::sample_rate();
    if (mute_ || rate == 0) return;
    SquareWaveSynth synth{rate, amplitude};
    start(synth);
    // One sample at a time, so that the sound is as long as the synthesiser makes it: a
    // queued tune then starts right where the one before it ends.
    std::vector<std::int16_t> samples;
    while (!synth.is_silent()) {
      samples.emplace_back();
      synth.render(std::span{&samples.back(), 1});
    }
    page::play_samples(samples, when);
  }

  Palette palette_;
  bool mute_;
};

}  // namespace

std::unique_ptr<Platform> load_window_platform(const WindowSettings& settings) {
  return std::make_unique<BrowserPlatform>(settings);
}

}  // namespace drillkit
