#pragma once
// How the window shows the screen: what the command line sets for a run in a window.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "drillkit/class_folder.h"
#include "drillkit/palette.h"

namespace drillkit {

// How the window draws the screen. In software SDL scales the screen into the window's own
// image itself and no OpenGL library is loaded: on a PC without a GPU driver (a virtual
// display, many a school PC) OpenGL is a software rasteriser of some 60 MiB and a thread per
// core for a 320 x 200 picture. Through the GPU: SDL's OpenGL renderer, for PCs where that is
// better.
enum class Renderer { software, gpu };

// The names of the renderers in the option --renderer and the setting `renderer = ...`.
inline constexpr std::array<std::pair<std::string_view, Renderer>, 2> renderer_names{{
    {"software", Renderer::software},
    {"gpu", Renderer::gpu},
}};

struct WindowSettings {
  std::string title;
  std::string app_class = {};  // X11's WM_CLASS and Wayland's app id; empty: SDL's own choice
  int scale = 3;               // whole factor; the window keeps the 4:... proportion when resized
  bool full_screen = false;
  bool mute = false;
  // Reads the texts aloud through the desktop's speech service.
  bool read_aloud = false;
  // Shows the keys each wait takes below the screen, to click or touch.
  bool touch_keys = false;
  Renderer renderer = Renderer::software;
  Palette palette = default_palette;
};

// The renderer of that name; nullopt for a name that is none.
std::optional<Renderer> renderer_named(std::string_view name);
std::string_view renderer_name(Renderer renderer);

// The renderer a window uses: the option's, else the user's `renderer` setting, else
// software. A setting that names no renderer gives software, with a line for stderr in
// `warning` that says where it came from.
Renderer chosen_renderer(const std::optional<Renderer>& option, const UserSettings& settings,
                         std::string& warning);

}  // namespace drillkit
