#pragma once
// What an X server shows of a window, read back through Xlib: for the window tests (which
// check the scaling, the letterbox and full screen against a headless run's screen) and for
// the benchmark that times a program's first frame. Only this code and the SDL module see X.

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace window_grab {

// A window's pixels as 0xRRGGBB, row by row.
struct WindowImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  std::uint32_t at(int x, int y) const { return pixels[y * width + x]; }
  bool one_colour() const;
  bool operator==(const WindowImage&) const = default;
};

// The image as a binary PPM (P6); false when it cannot be written.
bool write_ppm(const WindowImage& image, const std::filesystem::path& file);
// A PPM that write_ppm wrote; nullopt when the file is not one.
std::optional<WindowImage> read_ppm(const std::filesystem::path& file);

// A grab, and when the X server reported the change of the window's contents that it shows.
struct TimedImage {
  WindowImage image;
  std::chrono::steady_clock::time_point shown;
};

// A connection to the display of $DISPLAY. X errors (a window gone while it is looked at)
// make the calls below fail instead of ending the process.
class XDisplay {
 public:
  // Throws std::runtime_error when the display cannot be opened.
  XDisplay();
  ~XDisplay();
  XDisplay(const XDisplay&) = delete;
  XDisplay& operator=(const XDisplay&) = delete;

  // The shown top-level window of the process (by the _NET_WM_PID that SDL sets); nullopt
  // while it has none.
  std::optional<unsigned long> window_of_process(pid_t pid);
  // The window's pixels now; nullopt when it is not shown (or gone).
  std::optional<WindowImage> grab(unsigned long window);
  // Grabs the process's window every `interval_s` until `done` holds for the image or
  // `timeout_s` has passed; the last image grabbed (nullopt: no window was shown).
  std::optional<WindowImage> grab_until(pid_t pid,
                                        const std::function<bool(const WindowImage&)>& done,
                                        double interval_s, double timeout_s);
  // Grabs the process's window once it is shown and again after each change of its contents,
  // which the X server reports (its DAMAGE extension), until `done` holds for the image or
  // `timeout_s` has passed; the last image grabbed (nullopt: no window was shown). Nothing is
  // grabbed while nothing changes, so the watched program is not slowed by a busy X server.
  // `shown` is when the change that the image shows was reported to this process, or when
  // the grab was made where the change came while it was being made. Throws
  // std::runtime_error when the server has no DAMAGE extension.
  std::optional<TimedImage> grab_changes_until(pid_t pid,
                                               const std::function<bool(const WindowImage&)>& done,
                                               double timeout_s);

 private:
  std::optional<unsigned long> shown_window_of(pid_t pid, unsigned long parent);

  struct Connection;
  std::unique_ptr<Connection> connection_;
};

}  // namespace window_grab
