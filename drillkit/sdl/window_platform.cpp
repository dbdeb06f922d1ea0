#include "drillkit/window_platform.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "compose_cache.h"
#include "drillkit/screen.h"
#include "drillkit/speech_service.h"
#include "drillkit/touch_keys.h"
#include "drillkit/utf8_text.h"
#include "key_press.h"
#include "local_clock.h"
#include "sdl_sound.h"
#include "sdl_window.h"

namespace drillkit {
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr double beep_frequency_hz = 800;
constexpr int longest_wait_ms = 60 * 60 * 1000;  // waits longer than this wake once an hour
constexpr int short_wait_ms = 20;

// SDL's video and event system for as long as the platform lives.
class SdlVideo {
 public:
  // SDL 2 takes the window's class from these variables when its video starts (X11's
  // WM_CLASS; Wayland's app id reads its own first): every program of the chain then shows
  // as the one application of the desktop entry.
  explicit SdlVideo(const std::string& app_class) {
    if (!app_class.empty()) {
      SDL_setenv("SDL_VIDEO_X11_WMCLASS", app_class.c_str(), 1);
      SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", app_class.c_str(), 1);
    }
    // Before the video starts, which opens the input method.
    if (const auto folder = compose_cache_folder(::getuid()); !folder.empty())
      use_compose_cache(folder);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) throw std::runtime_error(SDL_GetError());
    // With no display SDL falls back to a driver that shows nothing: a window nobody can
    // see would wait for ever. Such a driver is used only when asked for by name.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
      SDL_Quit();
      throw std::runtime_error("no display found");
    }
  }
  ~SdlVideo() { SDL_Quit(); }
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;
};

class WindowPlatform final : public Platform {
 public:
  explicit WindowPlatform(const WindowSettings& settings)
      : video_(settings.app_class),
        window_(settings),
        sound_(settings.mute),
        touch_keys_(settings.touch_keys) {
    if (settings.read_aloud) speech_.emplace();
    SDL_StartTextInput();
  }

  void present(const Screen& screen) override {
    window_.show(screen.pixels());
    screen_shown_ = true;
  }

  std::string read_key() override {
    // No key can have been typed into a window that has not shown a screen yet. Its first
    // events are therefore handled once the program waits, after its first screen: handling
    // them (focus, pointer, keyboard state) takes some 30 round trips to the X server, which
    // the first frame would otherwise wait for.
    if (screen_shown_) pump();
    if (keys_.empty()) return {};
    std::string key = std::move(keys_.front());
    keys_.pop_front();
    return key;
  }

  void wait_for_key() override {
    pump();
    if (keys_.empty()) wait_until(std::nullopt, WaitEnd::on_key);
  }

  void pause(double length_s) override { wait_until(deadline_after(length_s), WaitEnd::on_time); }

  double clock_s() override {
    return seconds_since_local_midnight(std::chrono::system_clock::now());
  }

  void beep() override {
    sound_.start_beep(beep_frequency_hz, beep_length_s);
    wait_until(deadline_after(beep_length_s), WaitEnd::on_time);
  }

  void play_tune(const std::vector<Note>& notes) override { sound_.play(notes); }

  void set_accepted_keys(const AcceptedKeys& keys) override {
    if (!touch_keys_ || keys == offered_) return;
    offered_ = keys;
    layout_ = lay_out_touch_keys(keys);
    window_.show_panel(draw_touch_keys(layout_));
  }

  bool say(std::string_view text) override {
    if (!speech_) return false;
    speech_->say(text);
    return true;
  }

 private:
  static SteadyClock::time_point deadline_after(double seconds) {
    return SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(
                                    std::chrono::duration<double>(seconds));
  }

  enum class WaitEnd { on_key, on_time };

  // Sleeps in SDL's event wait until the deadline (none: for ever), handling every event
  // as it comes; a key ends the wait only `on_key`. A pause must not return for a key:
  // its caller would only ask again at once, keeping a core busy until the deadline.
  void wait_until(std::optional<SteadyClock::time_point> deadline, WaitEnd end) {
    for (;;) {
      int timeout_ms = -1;
      if (deadline) {
        const auto left = *deadline - SteadyClock::now();
        if (left <= SteadyClock::duration::zero()) return;
        auto left_ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
        // System timers run late in proportion to the sleep (milliseconds over seconds on
        // some machines): a long wait wakes a little early and sleeps the rest again.
        if (left_ms > short_wait_ms) left_ms -= left_ms / 8;
        timeout_ms = static_cast<int>(std::min<decltype(left_ms)>(left_ms, longest_wait_ms));
      }
      // What the events asked to be drawn again is drawn before the program sleeps.
      window_.repaint_if_asked();
      SDL_Event event;
      if (SDL_WaitEventTimeout(&event, timeout_ms) == 0) continue;
      const bool got_key = handle(event);
      const bool got_more_keys = pump();
      if ((got_key || got_more_keys) && end == WaitEnd::on_key) return;
    }
  }

  // Handles every pending event; true when one of them was a key.
  bool pump() {
    bool got_key = false;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) got_key = handle(event) || got_key;
    return got_key;
  }

  // Queues a key the student typed or touched; what is being said stops for it.
  void take(std::string key) {
    if (speech_) speech_->cancel();
    keys_.push_back(std::move(key));
  }

  // True when the event gave a key. Closing the window ends the program.
  bool handle(const SDL_Event& event) {
    if (event.type == sound_.quiet_event()) {
      sound_.close_when_quiet();
      return false;
    }
    switch (event.type) {
      case SDL_QUIT:
        throw_window_closed();
      case SDL_KEYDOWN: {
        if (event.key.keysym.sym == SDLK_F11) {
          if (event.key.repeat == 0) window_.toggle_full_screen();
          return false;
        }
        std::string key = key_of_press(event.key.keysym);
        if (key.empty()) return false;
        take(std::move(key));
        return true;
      }
      case SDL_TEXTINPUT: {
        const std::string codes = utf8_to_cp437(event.text.text, Unmapped::dropped);
        for (const char code : codes) take(std::string(1, code));
        return !codes.empty();
      }
      case SDL_MOUSEBUTTONDOWN: {
        // A touch comes as the left button, at the place the renderer gives in screen pixels.
        if (event.button.button != SDL_BUTTON_LEFT) return false;
        const auto place = window_.on_panel(event.button.x, event.button.y);
        const TouchKey* touched =
            place ? touch_key_at(layout_, place->first, place->second) : nullptr;
        if (touched == nullptr) return false;
        take(touched->key);
        return true;
      }
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
            event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          window_.ask_for_repaint();
        }
        return false;
      default:
        return false;
    }
  }

  SdlVideo video_;
  SdlWindow window_;
  SdlSound sound_;
  std::deque<std::string> keys_;
  bool screen_shown_ = false;  // whether present has been called
  const bool touch_keys_;
  AcceptedKeys offered_;
  std::vector<TouchKey> layout_;
  std::optional<SpeechService> speech_;
};

}  // namespace

std::unique_ptr<Platform> make_window_platform(const WindowSettings& settings) {
  return std::make_unique<WindowPlatform>(settings);
}

}  // namespace drillkit
