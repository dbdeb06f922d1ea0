#include "window_image.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace window_grab {
namespace {

// The default handler ends the process; the calls that failed report it instead.
int ignore_error(Display*, XErrorEvent*) {
  return 0;
}

// The colour channel that `mask` selects, as 0..255.
std::uint32_t channel(unsigned long pixel, unsigned long mask) {
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const unsigned long bits = mask >> shift;
  return static_cast<std::uint32_t>(((pixel & mask) >> shift) * 255 / bits);
}

// The image's pixels as 0xRRGGBB. The usual layout of a true-colour display is read
// directly: XGetPixel and a shift per channel for each pixel would make a grab slower than
// a frame.
std::vector<std::uint32_t> rgb_pixels(XImage& image) {
  std::vector<std::uint32_t> pixels;
  pixels.reserve(static_cast<std::size_t>(image.width) * image.height);
  const bool plain = image.bits_per_pixel == 32 && image.byte_order == LSBFirst &&
                     image.red_mask == 0xFF0000 && image.green_mask == 0xFF00 &&
                     image.blue_mask == 0xFF;
  for (int y = 0; y < image.height; ++y) {
    const char* row = image.data + static_cast<std::ptrdiff_t>(y) * image.bytes_per_line;
    for (int x = 0; x < image.width; ++x) {
      if (plain) {
        std::uint32_t word = 0;
        std::memcpy(&word, row + 4 * x, sizeof word);
        pixels.push_back(word & 0xFFFFFF);
      } else {
        const unsigned long pixel = XGetPixel(&image, x, y);
        pixels.push_back(channel(pixel, image.red_mask) << 16 |
                         channel(pixel, image.green_mask) << 8 | channel(pixel, image.blue_mask));
      }
    }
  }
  return pixels;
}

}  // namespace

bool WindowImage::one_colour() const {
  return std::all_of(pixels.begin(), pixels.end(),
                     [&](std::uint32_t pixel) { return pixel == pixels.front(); });
}

bool write_ppm(const WindowImage& image, const std::filesystem::path& file) {
  std::ofstream out(file, std::ios::binary);
  out << "P6\n" << image.width << ' ' << image.height << "\n255\n";
  for (const std::uint32_t pixel : image.pixels) {
    const char rgb[3] = {static_cast<char>(pixel >> 16), static_cast<char>(pixel >> 8),
                         static_cast<char>(pixel)};
    out.write(rgb, sizeof rgb);
  }
  out.close();
  return !out.fail();
}

std::optional<WindowImage> read_ppm(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string magic;
  WindowImage image;
  int depth = 0;
  in >> magic >> image.width >> image.height >> depth;
  in.get();  // the one blank before the pixels
  if (!in || magic != "P6" || depth != 255 || image.width <= 0 || image.height <= 0)
    return std::nullopt;
  image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
  for (std::uint32_t& pixel : image.pixels) {
    unsigned char rgb[3];
    if (!in.read(reinterpret_cast<char*>(rgb), sizeof rgb)) return std::nullopt;
    pixel = std::uint32_t{rgb[0]} << 16 | std::uint32_t{rgb[1]} << 8 | rgb[2];
  }
  return image;
}

// The connection, and an image in memory shared with the X server (MIT-SHM) where it has the
// extension: a grab through the socket costs several milliseconds, too coarse to time a frame.
struct XDisplay::Connection {
  Display* display = nullptr;
  Atom pid_atom = None;
  bool can_share = false;
  XImage* shared = nullptr;
  XShmSegmentInfo segment{};

  // An image of the window's size and depth shared with the server; nullptr when none can be.
  XImage* shared_image(const XWindowAttributes& window) {
    if (shared != nullptr && shared->width == window.width && shared->height == window.height &&
        shared->depth == window.depth)
      return shared;
    drop_shared();
    if (!can_share) return nullptr;
    shared = XShmCreateImage(display, window.visual, static_cast<unsigned>(window.depth), ZPixmap,
                             nullptr, &segment, static_cast<unsigned>(window.width),
                             static_cast<unsigned>(window.height));
    if (shared == nullptr) return nullptr;
    segment.shmid =
        shmget(IPC_PRIVATE, static_cast<std::size_t>(shared->bytes_per_line) * shared->height,
               IPC_CREAT | 0600);
    void* memory = segment.shmid < 0 ? nullptr : shmat(segment.shmid, nullptr, 0);
    if (memory == nullptr || memory == reinterpret_cast<void*>(-1)) {
      if (segment.shmid >= 0) shmctl(segment.shmid, IPC_RMID, nullptr);
      XDestroyImage(shared);
      shared = nullptr;
      can_share = false;
      return nullptr;
    }
    segment.shmaddr = shared->data = static_cast<char*>(memory);
    segment.readOnly = False;
    XShmAttach(display, &segment);
    XSync(display, False);
    // Removed once both sides have let go of it, also when this process is killed.
    shmctl(segment.shmid, IPC_RMID, nullptr);
    return shared;
  }

  void drop_shared() {
    if (shared == nullptr) return;
    XShmDetach(display, &segment);
    XDestroyImage(shared);  // frees the image, not the shared memory
    shmdt(segment.shmaddr);
    shared = nullptr;
  }
};

XDisplay::XDisplay() : connection_(std::make_unique<Connection>()) {
  connection_->display = XOpenDisplay(nullptr);
  if (connection_->display == nullptr) throw std::runtime_error("cannot open the X display");
  XSetErrorHandler(ignore_error);
  connection_->pid_atom = XInternAtom(connection_->display, "_NET_WM_PID", False);
  connection_->can_share = XShmQueryExtension(connection_->display) == True;
}

XDisplay::~XDisplay() {
  connection_->drop_shared();
  XCloseDisplay(connection_->display);
}

std::optional<unsigned long> XDisplay::window_of_process(pid_t pid) {
  return shown_window_of(pid, DefaultRootWindow(connection_->display));
}

// Under a window manager the program's window is a child of the manager's frame: the tree is
// searched below `parent`, depth first.
std::optional<unsigned long> XDisplay::shown_window_of(pid_t pid, unsigned long parent) {
  Display* display = connection_->display;
  Window root = 0;
  Window above = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(display, parent, &root, &above, &children, &count) == 0) return std::nullopt;
  std::optional<unsigned long> found;
  for (unsigned int i = 0; i < count && !found; ++i) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, children[i], &attributes) == 0 ||
        attributes.map_state != IsViewable)
      continue;
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long left = 0;
    unsigned char* value = nullptr;
    if (XGetWindowProperty(display, children[i], connection_->pid_atom, 0, 1, False, XA_CARDINAL,
                           &type, &format, &items, &left, &value) == Success &&
        value != nullptr) {
      if (format == 32 && items == 1 &&
          *reinterpret_cast<unsigned long*>(value) == static_cast<unsigned long>(pid))
        found = children[i];
      XFree(value);
    }
    if (!found) found = shown_window_of(pid, children[i]);
  }
  if (children != nullptr) XFree(children);
  return found;
}

std::optional<WindowImage> XDisplay::grab(unsigned long window) {
  Display* display = connection_->display;
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, window, &attributes) == 0 || attributes.map_state != IsViewable)
    return std::nullopt;
  if (XImage* shared = connection_->shared_image(attributes);
      shared != nullptr && XShmGetImage(display, window, shared, 0, 0, AllPlanes))
    return WindowImage{attributes.width, attributes.height, rgb_pixels(*shared)};
  XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (image == nullptr) return std::nullopt;
  WindowImage grabbed{attributes.width, attributes.height, rgb_pixels(*image)};
  XDestroyImage(image);
  return grabbed;
}

std::optional<WindowImage> XDisplay::grab_until(pid_t pid,
                                                const std::function<bool(const WindowImage&)>& done,
                                                double interval_s, double timeout_s) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<double>(timeout_s));
  std::optional<WindowImage> last;
  while (Clock::now() < deadline) {
    if (const auto window = window_of_process(pid)) {
      if (auto image = grab(*window)) {
        last = std::move(image);
        if (done(*last)) break;
      }
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(interval_s));
  }
  return last;
}

std::optional<TimedImage> XDisplay::grab_changes_until(
    pid_t pid, const std::function<bool(const WindowImage&)>& done, double timeout_s) {
  using Clock = std::chrono::steady_clock;
  Display* display = connection_->display;
  int damage_event = 0;
  int damage_error = 0;
  if (!XDamageQueryExtension(display, &damage_event, &damage_error))
    throw std::runtime_error("the X server has no DAMAGE extension");
  const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<double>(timeout_s));
  // Each window mapped on the screen wakes the search for the program's; a window manager may
  // map it inside its frame a little later, so the search also runs every few milliseconds.
  constexpr int search_interval_ms = 10;
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  std::optional<unsigned long> window;
  Damage damage = None;
  std::optional<TimedImage> last;
  bool changed = false;
  Clock::time_point reported{};
  // Takes the events that have come; true when one of them reports a change of the window or
  // of the windows on the screen (one may be the program's window going, or coming anew).
  const auto take_events = [&](int queued_mode) {
    bool changes = false;
    while (XEventsQueued(display, queued_mode) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      changes = changes || event.type == damage_event + XDamageNotify ||
                event.type == UnmapNotify || event.type == DestroyNotify;
    }
    return changes;
  };
  while (Clock::now() < deadline) {
    if (!window && (window = window_of_process(pid))) {
      // Every drawing into the window is reported, each as it is done.
      damage = XDamageCreate(display, *window, XDamageReportRawRectangles);
      changed = true;
      reported = Clock::now();
    }
    if (window && changed) {
      auto image = grab(*window);
      if (!image) {
        // The window is gone (the OpenGL renderer makes the program's window again): the
        // server freed its damage with it, and the program's next window is looked for.
        window.reset();
        damage = None;
        changed = false;
        continue;
      }
      // A change reported before the grab's answer may be the one it shows: then the grab's
      // end is the only bound on when that was shown.
      changed = take_events(QueuedAlready);
      if (changed) reported = Clock::now();
      last = TimedImage{std::move(*image), reported};
      if (done(last->image)) break;
      if (changed) continue;
    }
    const auto left_ms = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    if (XEventsQueued(display, QueuedAfterFlush) == 0)
      poll(&connection, 1,
           static_cast<int>(window ? left_ms.count()
                                   : std::min<long>(left_ms.count(), search_interval_ms)));
    if (take_events(QueuedAfterReading)) {
      changed = true;
      reported = Clock::now();
    }
  }
  if (damage != None) XDamageDestroy(display, damage);
  XSelectInput(display, root, NoEventMask);
  XSync(display, False);
  return last;
}

}  // namespace window_grab
