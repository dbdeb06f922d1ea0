#include "sdl_window.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace drillkit {
namespace {

[[noreturn]] void fail(const char* what) {
  throw std::runtime_error(std::string(what) + ": " + SDL_GetError());
}

constexpr Uint32 full_screen_flag = SDL_WINDOW_FULLSCREEN_DESKTOP;

// Asks SDL for the software renderer before the window is made; the GPU is SDL's own first
// choice (OpenGL). For software both hints are needed: without the second, SDL would still
// make a hidden OpenGL window to test the driver (and so load it) before it takes the
// window's own image. The window is then made once, where the OpenGL renderer makes it again.
// Hints given in the environment (SDL_RENDER_DRIVER, ...) still win, for a PC that needs
// another choice.
void ask_for_renderer(Renderer renderer) {
  if (renderer != Renderer::software) return;
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

}  // namespace

SdlWindow::SdlWindow(const WindowSettings& settings) : full_screen_(settings.full_screen) {
  for (std::size_t i = 0; i < colours_.size(); ++i) {
    const auto& [red, green, blue] = settings.palette[i];
    colours_[i] = 0xFF000000u | (Uint32{red} << 16) | (Uint32{green} << 8) | Uint32{blue};
  }
  // The letterbox bars take the background colour, so the screen seems to fill the window.
  border_red_ = settings.palette[0][0];
  border_green_ = settings.palette[0][1];
  border_blue_ = settings.palette[0][2];

  ask_for_renderer(settings.renderer);
  const int scale = std::max(1, settings.scale);
  const Uint32 flags = SDL_WINDOW_RESIZABLE | (full_screen_ ? full_screen_flag : 0);
  window_.reset(SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                 SDL_WINDOWPOS_CENTERED, screen_width * scale,
                                 screen_height * scale, flags));
  if (!window_) fail("creating the window");
  SDL_SetWindowMinimumSize(window_.get(), screen_width, screen_height);

  renderer_.reset(SDL_CreateRenderer(window_.get(), -1, 0));
  if (!renderer_) fail("creating a renderer");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  if (SDL_RenderSetLogicalSize(renderer_.get(), screen_width, screen_height) != 0 ||
      SDL_RenderSetIntegerScale(renderer_.get(), SDL_TRUE) != 0) {
    fail("scaling the screen");
  }
  texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                   SDL_TEXTUREACCESS_STREAMING, screen_width, screen_height));
  if (!texture_) fail("creating the screen texture");
  show(Pixels{});
}

void SdlWindow::show(const Pixels& pixels) {
  void* target = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_.get(), nullptr, &target, &pitch) != 0) return;
  auto* rows = static_cast<std::uint8_t*>(target);
  for (int y = 0; y < screen_height; ++y) {
    std::array<std::uint32_t, screen_width> row;
    for (int x = 0; x < screen_width; ++x) {
      row[static_cast<std::size_t>(x)] = colours_[pixels[y * screen_width + x] & 3u];
    }
    std::memcpy(rows + y * pitch, row.data(), sizeof row);
  }
  SDL_UnlockTexture(texture_.get());
  repaint();
}

void SdlWindow::repaint() {
  SDL_SetRenderDrawColor(renderer_.get(), border_red_, border_green_, border_blue_, 255);
  SDL_RenderClear(renderer_.get());
  SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, nullptr);
  SDL_RenderPresent(renderer_.get());
}

void SdlWindow::toggle_full_screen() {
  if (SDL_SetWindowFullscreen(window_.get(), full_screen_ ? 0 : full_screen_flag) == 0) {
    full_screen_ = !full_screen_;
  }
  repaint();
}

}  // namespace drillkit
