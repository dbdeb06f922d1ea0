#pragma once
// The colours that the colour numbers 0..3 show, in the window and in the PNG files.

#include <array>
#include <cstdint>

namespace drillkit {

// Red, green and blue of each colour number.
using Palette = std::array<std::array<std::uint8_t, 3>, 4>;
inline constexpr Palette default_palette{
    {{0, 0, 0}, {0, 170, 170}, {170, 0, 170}, {255, 255, 255}}};

}  // namespace drillkit
