#pragma once
// The window that shows the 320 x 200 screen, scaled up by a whole factor and letterboxed,
// with the panel of keys to touch below it when the settings ask for one.

#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "drillkit/screen.h"
#include "drillkit/touch_keys.h"
#include "drillkit/window_platform.h"

namespace drillkit {

class SdlWindow {
 public:
  // SDL's video must be initialised. Throws std::runtime_error with SDL's reason.
  explicit SdlWindow(const WindowSettings& settings);

  // Shows these pixels from now on.
  void show(const Pixels& pixels);
  // Shows these keys below the screen from now on (with touch_keys set).
  void show_panel(const TouchPanel& panel);
  // Where a mouse event's (x, y) lies on the panel (both are in screen pixels), or nothing
  // when it lies elsewhere or there is no panel.
  std::optional<std::pair<int, int>> on_panel(int x, int y) const;
  // Draws the last pixels shown again (after the window was uncovered or resized).
  void repaint();
  // Asks for a repaint, which repaint_if_asked then makes, unless the window is drawn before.
  // The window's first events (shown, exposed, resized) thus cost one drawing, not one each,
  // and none where the program shows its first screen right after them.
  void ask_for_repaint() { repaint_asked_ = true; }
  void repaint_if_asked();
  void toggle_full_screen();

 private:
  // Writes `row_count` rows of colour numbers (screen_width a row) into the texture from
  // `first_row` on.
  void paint_rows(int first_row, int row_count, const std::uint8_t* colour_numbers);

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
  bool repaint_asked_ = false;
  bool shown_ = false;    // whether the window is on the screen: from its first drawing on
  int panel_height_ = 0;  // screen pixels below the screen; 0: no panel
  std::unique_ptr<SDL_Window, WindowDeleter> window_;
  std::unique_ptr<SDL_Renderer, RendererDeleter> renderer_;
  std::unique_ptr<SDL_Texture, TextureDeleter> texture_;
};

}  // namespace drillkit
