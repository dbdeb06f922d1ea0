#pragma once
// The window that shows the 320 x 200 screen, scaled up by a whole factor and letterboxed.

#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>

#include "drillkit/screen.h"
#include "drillkit/window_platform.h"

namespace drillkit {

class SdlWindow {
 public:
  // SDL's video must be initialised. Throws std::runtime_error with SDL's reason.
  explicit SdlWindow(const WindowSettings& settings);

  // Shows these pixels from now on.
  void show(const Pixels& pixels);
  // Draws the last pixels shown again (after the window was uncovered or resized).
  void repaint();
  void toggle_full_screen();

 private:
  struct WindowDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
  };
  struct RendererDeleter {
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
  };
  struct TextureDeleter {
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
  };

  std::array<std::uint32_t, 4> colours_{};  // ARGB8888 of colour numbers 0..3
  std::uint8_t border_red_ = 0, border_green_ = 0, border_blue_ = 0;
  bool full_screen_ = false;
  std::unique_ptr<SDL_Window, WindowDeleter> window_;
  std::unique_ptr<SDL_Renderer, RendererDeleter> renderer_;
  std::unique_ptr<SDL_Texture, TextureDeleter> texture_;
};

}  // namespace drillkit
