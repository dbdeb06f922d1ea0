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

SdlWindow::SdlWindow(const WindowSettings& settings)
    : full_screen_(settings.full_screen),
      panel_height_(settings.touch_keys ? touch_panel_height : 0) {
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
  const int frame_height = screen_height + panel_height_;
  // Hidden until the program's first screen is drawn into it: the window comes with that
  // screen, neither empty nor after a blank frame drawn first.
  const Uint32 flags =
      SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN | (full_screen_ ? full_screen_flag : 0);
  window_.reset(SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                 SDL_WINDOWPOS_CENTERED, screen_width * scale, frame_height * scale,
                                 flags));
  if (!window_) fail("creating the window");
  SDL_SetWindowMinimumSize(window_.get(), screen_width, frame_height);

  renderer_.reset(SDL_CreateRenderer(window_.get(), -1, 0));
  if (!renderer_) fail("creating a renderer");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // The renderer also turns the mouse's (and a touch's) place into these pixels.
  if (SDL_RenderSetLogicalSize(renderer_.get(), screen_width, frame_height) != 0 ||
      SDL_RenderSetIntegerScale(renderer_.get(), SDL_TRUE) != 0) {
    fail("scaling the screen");
  }
  texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                   SDL_TEXTUREACCESS_STREAMING, screen_width, frame_height));
  if (!texture_) fail("creating the screen texture");
  paint_rows(0, screen_height, Pixels{}.data());
  if (panel_height_ > 0) paint_rows(screen_height, panel_height_, draw_touch_keys({}).data());
}

void SdlWindow::show(const Pixels& pixels) {
  paint_rows(0, screen_height, pixels.data());
  repaint();
}

void SdlWindow::show_panel(const TouchPanel& panel) {
  paint_rows(screen_height, panel_height_, panel.data());
  repaint();
}

std::optional<std::pair<int, int>> SdlWindow::on_panel(int x, int y) const {
  if (panel_height_ == 0 || y < screen_height || y >= screen_height + panel_height_ || x < 0 ||
      x >= screen_width)
    return std::nullopt;
  return std::pair{x, y - screen_height};
}

void SdlWindow::paint_rows(int first_row, int row_count, const std::uint8_t* colour_numbers) {
  if (row_count <= 0) return;
  void* target = nullptr;
  int pitch = 0;
  const SDL_Rect rows_rect{0, first_row, screen_width, row_count};
  if (SDL_LockTexture(texture_.get(), &rows_rect, &target, &pitch) != 0) return;
  auto* rows = static_cast<std::uint8_t*>(target);
  for (int y = 0; y < row_count; ++y) {
    std::array<std::uint32_t, screen_width> row;
    for (int x = 0; x < screen_width; ++x) {
      row[static_cast<std::size_t>(x)] = colours_[colour_numbers[y * screen_width + x] & 3u];
    }
    std::memcpy(rows + y * pitch, row.data(), sizeof row);
  }
  SDL_UnlockTexture(texture_.get());
}

void SdlWindow::repaint() {
  repaint_asked_ = false;
  if (!shown_) {
    // Mapped before it is drawn into: what is drawn into a window not on the screen is lost.
    SDL_ShowWindow(window_.get());
    shown_ = true;
  }
  SDL_SetRenderDrawColor(renderer_.get(), border_red_, border_green_, border_blue_, 255);
  SDL_RenderClear(renderer_.get());
  SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, nullptr);
  SDL_RenderPresent(renderer_.get());
}

void SdlWindow::repaint_if_asked() {
  if (repaint_asked_) repaint();
}

void SdlWindow::toggle_full_screen() {
  if (SDL_SetWindowFullscreen(window_.get(), full_screen_ ? 0 : full_screen_flag) == 0) {
    full_screen_ = !full_screen_;
  }
  repaint();
}

}  // namespace drillkit
