#pragma once
// The 320 x 200 four-colour screen with the 40 x 25 text grid laid over it.
// Pure memory: drawing never touches a device; a Platform shows the pixels.

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "drillkit/stored_picture.h"

namespace drillkit {

inline constexpr int screen_width = 320;
inline constexpr int screen_height = 200;
inline constexpr int text_rows = 25;
inline constexpr int text_columns = 40;
inline constexpr int default_colour = 3;

enum class Shape { line, outline, filled };
enum class CopyMode { replace, exclusive_or };

using Pixels = std::array<std::uint8_t, screen_width * screen_height>;

class Screen {
 public:
  // Pixels: colour numbers 0..3, row by row from (0, 0). Off-screen reads give 0.
  int pixel(int x, int y) const;
  // Off-screen pixels are cut away; the pen moves to (x, y) all the same.
  void set_pixel(int x, int y, int colour);
  const Pixels& pixels() const { return pixels_; }
  void clear();  // every pixel to colour 0, the text cursor to row 1, column 1

  // Counts every change, so that a backend presents the screen only when it changed.
  std::uint64_t generation() const { return generation_; }

  // Text cursor, rows 1..25 and columns 1..40; locate holds other values to the grid.
  void locate(int row, int column);
  int cursor_row() const { return row_; }
  int cursor_column() const { return column_; }
  // Prints code page 437 characters from the cursor, each cell glyph colour 3 on colour 0.
  // Character 7 paints nothing and rings `on_bell`. Text past column 40 is cut away.
  void print(std::string_view text);
  // locate, then print: the cursor stays just behind the text.
  void print_at(int row, int column, std::string_view text);
  // As print, then the cursor goes to column 1 of the next row.
  void print_line(std::string_view text = {});
  // locate, then print_line.
  void print_line_at(int row, int column, std::string_view text);
  // The number text followed by one blank.
  void print_number(float value);
  void print_number_line(float value);
  void put_glyph(int row, int column, unsigned char code);
  std::function<void()> on_bell;

  // Lines, rectangle outlines and filled rectangles; corners in any order, coordinates
  // rounded to whole pixels, pixels outside the screen not drawn. Sets the pen to (x2, y2).
  void line(double x1, double y1, double x2, double y2, int colour = default_colour,
            Shape shape = Shape::line);
  // The rectangle with both corners included as a StoredPicture; corners in any order, those
  // off the screen taken to its edge.
  StoredPicture copy_from(int x1, int y1, int x2, int y2) const;
  // Draws a StoredPicture with its top-left corner at (x, y): pixels off the screen and beyond
  // the words the span holds are not drawn.
  void copy_to(int x, int y, std::span<const std::int16_t> picture, CopyMode mode);

  // Circle outline of the given radius around (cx, cy); the pen moves to the centre.
  void circle(int cx, int cy, int radius, int colour);
  // 4-connected fill from the seed up to pixels of the border colour; the pen moves to the seed.
  void flood_fill(int x, int y, int paint, int border);
  // Relative pen path from the pen position: E n (up-right), F n (down-right), L n (left).
  void pen_path(std::string_view path);
  void set_pen(int x, int y);

 private:
  void changed() { ++generation_; }
  void plot_line(int x1, int y1, int x2, int y2, int colour);

  Pixels pixels_{};
  std::uint64_t generation_ = 0;
  int row_ = 1;
  int column_ = 1;
  int pen_x_ = 0;
  int pen_y_ = 0;
};

}  // namespace drillkit
