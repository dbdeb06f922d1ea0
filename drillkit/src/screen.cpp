/*
 * Keeps a picture of two-bit colours, one byte to a pixel, and draws text, lines, circles, fills
 * and stored pictures into it. Text goes through a cursor counted from 1, while drawing leaves
 * behind a pen position from which pen_path continues. Coordinates off the screen are allowed:
 * shapes are cut at the edges, though the pen still moves there. Methods that write pixels call
 * changed() afterwards.
 */
#include "drillkit/screen.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "drillkit/glyphs.h"
#include "drillkit/number_text.h"

namespace drillkit {
namespace {

constexpr int bell_code = 7;
constexpr int cell_size = 8;

bool on_screen(int x, int y) {
  return x >= 0 && y >= 0 && x < screen_width && y < screen_height;
}

std::size_t pixel_index(int x, int y) {
  // Pixels lie row by row. The index is not checked, so callers clip or test on_screen first.
  return static_cast<std::size_t>(y * screen_width + x);
}

// Rounds a coordinate to the nearest pixel. Far-off values are held to the range of a
// 16-bit coordinate, so that a stray value cannot make a line endless or the rounding fail.
int to_pixel(double value) {
  constexpr double limit = 32767.0;
  if (!(value > -limit)) return -32767;  // also NaN
  if (value > limit) return 32767;
  // Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3.
  return static_cast<int>(std::lround(value));
}

}  // namespace

int Screen::pixel(int x, int y) const {
  return on_screen(x, y) ? pixels_[pixel_index(x, y)] : 0;
}

void Screen::set_pixel(int x, int y, int colour) {
  // The pen moves even when the point is off the screen and nothing is drawn, so a following
  // pen_path starts from the place asked for.
  pen_x_ = x;
  pen_y_ = y;
  if (!on_screen(x, y)) return;
  pixels_[pixel_index(x, y)] = static_cast<std::uint8_t>(colour & 3);
  changed();
}

void Screen::clear() {
  pixels_.fill(0);
  row_ = 1;
  column_ = 1;
  changed();
}

void Screen::locate(int row, int column) {
  // A place outside the grid is moved to its nearest edge, so after locate the next character is
  // visible.
  row_ = std::clamp(row, 1, text_rows);
  column_ = std::clamp(column, 1, text_columns);
}

void Screen::print(std::string_view text) {
  for (char c : text) {
    auto code = static_cast<unsigned char>(c);
    // The bell calls the handler, if one is set, and takes no cell: the cursor stays where it is.
    if (code == bell_code) {
      if (on_bell) on_bell();
      continue;
    }
    put_glyph(row_, column_, code);
    // Past the last column the characters are cut away; the cursor waits just behind it.
    column_ = std::min(column_ + 1, text_columns + 1);
  }
}

void Screen::print_at(int row, int column, std::string_view text) {
  locate(row, column);
  print(text);
}

void Screen::print_line(std::string_view text) {
  print(text);
  column_ = 1;
  row_ = std::min(row_ + 1, text_rows);  // no scrolling: the last row stays the last
}

void Screen::print_line_at(int row, int column, std::string_view text) {
  locate(row, column);
  print_line(text);
}

void Screen::print_number(float value) {
  print(printed_number_text(value) + " ");
}

void Screen::print_number_line(float value) {
  print_line(printed_number_text(value) + " ");
}

void Screen::put_glyph(int row, int column, unsigned char code) {
  // This test does the cutting for print, whose cursor may wait one column past the last. It also
  // keeps the whole cell on the screen, so the pixel loops need no test of their own.
  if (row < 1 || row > text_rows || column < 1 || column > text_columns) return;
  const Glyph& glyph = cp437_glyphs()[code];
  int left = (column - 1) * cell_size;
  int top = (row - 1) * cell_size;
  for (int y = 0; y < cell_size; ++y) {
    for (int x = 0; x < cell_size; ++x) {
      // The highest bit is the leftmost pixel. Clear bits are written as 0, so a character
      // replaces what its cell held and a space erases it.
      bool set = (glyph[static_cast<std::size_t>(y)] & (0x80 >> x)) != 0;
      pixels_[pixel_index(left + x, top + y)] = set ? 3 : 0;
    }
  }
  changed();
}

void Screen::line(double x1, double y1, double x2, double y2, int colour, Shape shape) {
  int left = to_pixel(x1);
  int top = to_pixel(y1);
  int right = to_pixel(x2);
  int bottom = to_pixel(y2);
  // Stored before the corners are sorted, because the pen belongs at the second point given, not
  // at the lower right corner.
  pen_x_ = right;
  pen_y_ = bottom;
  if (shape == Shape::line) {
    plot_line(left, top, right, bottom, colour);
    return;
  }
  // A box may be given by any two opposite corners; the loops below need them in rising order.
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  if (shape == Shape::outline) {
    plot_line(left, top, right, top, colour);
    plot_line(left, bottom, right, bottom, colour);
    plot_line(left, top, left, bottom, colour);
    plot_line(right, top, right, bottom, colour);
    return;
  }
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, screen_width - 1);
  bottom = std::min(bottom, screen_height - 1);
  auto value = static_cast<std::uint8_t>(colour & 3);
  for (int y = top; y <= bottom; ++y) {
    std::fill(pixels_.begin() + static_cast<std::ptrdiff_t>(pixel_index(left, y)),
              pixels_.begin() + static_cast<std::ptrdiff_t>(pixel_index(right, y)) + 1, value);
  }
  changed();
}

// Bresenham's line from (x1, y1) to (x2, y2), both ends included, cut at the screen's edges.
void Screen::plot_line(int x1, int y1, int x2, int y2, int colour) {
  auto value = static_cast<std::uint8_t>(colour & 3);
  int dx = std::abs(x2 - x1);
  int dy = -std::abs(y2 - y1);
  int step_x = x1 < x2 ? 1 : -1;
  int step_y = y1 < y2 ? 1 : -1;
  // The error weighs both directions at once, so one loop serves every slope. From (0, 0) to (3,
  // 1) it starts at 3 - 1 = 2 and the pixels are (0, 0), (1, 0), (2, 1) and (3, 1).
  int error = dx + dy;
  for (int x = x1, y = y1;;) {
    // Pixels off the screen are stepped over rather than ending the loop, since the line may enter
    // the screen later.
    if (on_screen(x, y)) pixels_[pixel_index(x, y)] = value;
    if (x == x2 && y == y2) break;
    // Both tests use the value from before either step; testing the updated error would spoil
    // diagonal moves.
    int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x += step_x;
    }
    if (twice <= dx) {
      error += dx;
      y += step_y;
    }
  }
  changed();
}

StoredPicture Screen::copy_from(int x1, int y1, int x2, int y2) const {
  // Corners off the screen are taken to its edge: a picture holds screen pixels only.
  int left = std::clamp(std::min(x1, x2), 0, screen_width - 1);
  int right = std::clamp(std::max(x1, x2), 0, screen_width - 1);
  int top = std::clamp(std::min(y1, y2), 0, screen_height - 1);
  int bottom = std::clamp(std::max(y1, y2), 0, screen_height - 1);
  // Both corners belong to the picture, so columns 0 to 7 make a width of 8.
  PictureSize size{right - left + 1, bottom - top + 1};
  std::vector<std::uint8_t> colours;
  colours.reserve(static_cast<std::size_t>(size.width * size.height));
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) colours.push_back(pixels_[pixel_index(x, y)]);
  }
  return pack_picture(size, colours);
}

void Screen::copy_to(int x, int y, std::span<const std::int16_t> picture, CopyMode mode) {
  PictureSize size = picture_size(picture);
  int row_bytes = picture_row_bytes(size.width);
  // Only pixels whose bytes the span holds are drawn.
  auto held_bytes = static_cast<long long>(picture.size() > 2 ? (picture.size() - 2) * 2 : 0);
  for (int i = 0; i < size.height; ++i) {
    for (int j = 0; j < size.width; ++j) {
      // Four pixels share a byte, so pixel 5 of the first row lies in byte 1. The first pixel
      // beyond the held bytes ends the drawing, and what was drawn before it stays.
      if (static_cast<long long>(i) * row_bytes + j / 4 >= held_bytes) {
        changed();
        return;
      }
      if (!on_screen(x + j, y + i)) continue;
      auto colour = static_cast<std::uint8_t>(picture_pixel(picture, j, i));
      auto& target = pixels_[pixel_index(x + j, y + i)];
      // With exclusive-or a second copy at the same place restores the old pixels: 1 ^ 3 is 2, and
      // 2 ^ 3 is 1 again.
      target = mode == CopyMode::replace ? colour : static_cast<std::uint8_t>(target ^ colour);
    }
  }
  changed();
}

// Midpoint circle: the eight symmetric points of each step of one octant.
void Screen::circle(int cx, int cy, int radius, int colour) {
  pen_x_ = cx;
  pen_y_ = cy;
  if (radius < 0) return;
  auto value = static_cast<std::uint8_t>(colour & 3);
  auto plot = [&](int x, int y) {
    if (on_screen(x, y)) pixels_[pixel_index(x, y)] = value;
  };
  int x = 0;
  int y = radius;
  // The sign of decision tells whether the midpoint between the next two candidate pixels is
  // inside the circle. Below 0 y stays, otherwise it drops by one. Radius 3 gives (0, 3), (1, 3)
  // and (2, 2), which the eight plots mirror all round; radius 0 gives the centre alone.
  int decision = 1 - radius;
  while (x <= y) {
    plot(cx + x, cy + y);
    plot(cx - x, cy + y);
    plot(cx + x, cy - y);
    plot(cx - x, cy - y);
    plot(cx + y, cy + x);
    plot(cx - y, cy + x);
    plot(cx + y, cy - x);
    plot(cx - y, cy - x);
    if (decision < 0) {
      decision += 2 * x + 3;
    } else {
      decision += 2 * (x - y) + 5;
      --y;
    }
    ++x;
  }
  changed();
}

// Iterative fill over a stack of pixels; `seen` keeps pixels already painting the paint
// colour from being visited twice.
void Screen::flood_fill(int x, int y, int paint, int border) {
  pen_x_ = x;
  pen_y_ = y;
  // Masked like the stored pixels, or a border number above 3 would match nothing and the fill
  // would run over the whole screen.
  border &= 3;
  if (!on_screen(x, y) || pixels_[pixel_index(x, y)] == border) return;
  auto value = static_cast<std::uint8_t>(paint & 3);
  std::vector<bool> seen(pixels_.size(), false);
  std::vector<std::size_t> pending{pixel_index(x, y)};
  seen[pending.back()] = true;
  auto visit = [&](int nx, int ny) {
    if (!on_screen(nx, ny)) return;
    std::size_t at = pixel_index(nx, ny);
    // Only the border colour stops the fill; all other colours are painted over. Marking a pixel
    // when it is pushed keeps it from standing in the stack twice.
    if (seen[at] || pixels_[at] == border) return;
    seen[at] = true;
    pending.push_back(at);
  };
  while (!pending.empty()) {
    std::size_t at = pending.back();
    pending.pop_back();
    pixels_[at] = value;
    // Undoes pixel_index. Neighbours are visited by x and y so that a step left from column 0 is
    // off the screen and not the end of the row above.
    int px = static_cast<int>(at % screen_width);
    int py = static_cast<int>(at / screen_width);
    visit(px - 1, py);
    visit(px + 1, py);
    visit(px, py - 1);
    visit(px, py + 1);
  }
  changed();
}

void Screen::pen_path(std::string_view path) {
  std::size_t at = 0;
  while (at < path.size()) {
    char command = static_cast<char>(std::toupper(static_cast<unsigned char>(path[at++])));
    while (at < path.size() && path[at] == ' ') ++at;
    int count = 0;
    bool has_count = false;
    while (at < path.size() && path[at] >= '0' && path[at] <= '9') {
      // Held at 32767 after each digit, so a long run of digits cannot overflow.
      count = std::min(count * 10 + (path[at++] - '0'), 32767);
      has_count = true;
    }
    // A letter without a number moves one pixel; a written 0 is kept as 0.
    if (!has_count) count = 1;
    int x = pen_x_;
    int y = pen_y_;
    // E goes up and right, F down and right, L left. "E8 F8 L16" therefore draws a closed triangle
    // and ends where it began.
    if (command == 'E') {
      x += count;
      y -= count;
    } else if (command == 'F') {
      x += count;
      y += count;
    } else if (command == 'L') {
      x -= count;
    } else {
      // The number behind an unknown letter has already been read, so it is dropped with its
      // letter and the pen stays.
      continue;  // blanks and commands this layer does not draw
    }
    // Keeps the pen within the range to_pixel uses, so repeated moves cannot overflow it.
    x = std::clamp(x, -32767, 32767);
    y = std::clamp(y, -32767, 32767);
    plot_line(pen_x_, pen_y_, x, y, default_colour);
    pen_x_ = x;
    pen_y_ = y;
  }
}

void Screen::set_pen(int x, int y) {
  pen_x_ = x;
  pen_y_ = y;
}

}  // namespace drillkit
