#include "drawings.h"

#include <initializer_list>
#include <string_view>
#include <utility>

#include "lettering.h"

namespace launcher_pictures {
namespace {

using drillkit::Screen;
using drillkit::Shape;

constexpr int cyan = 1, magenta = 2, white = 3, black = 0;

// A closed polygon filled with `colour`; `inside` must lie within it.
void fill_polygon(Screen& screen, std::initializer_list<std::pair<int, int>> corners,
                  std::pair<int, int> inside, int colour) {
  auto previous = *(corners.end() - 1);
  for (const auto& corner : corners) {
    screen.line(previous.first, previous.second, corner.first, corner.second, colour);
    previous = corner;
  }
  screen.flood_fill(inside.first, inside.second, colour, colour);
}

// Big letters in white over a magenta shadow one pixel down and to the right.
void draw_heading(Screen& screen, int x, int y, std::string_view text) {
  draw_big_text(screen, x + 1, y + 1, text, magenta);
  draw_big_text(screen, x, y, text, white);
}

// A round badge with a bold arithmetic sign in it, for the ends of the frame's heading band.
enum class Sign { plus, minus, times, divide };
void draw_badge(Screen& screen, int cx, int cy, Sign sign) {
  constexpr int arm = 4;
  screen.circle(cx, cy, badge_radius, white);
  screen.flood_fill(cx, cy, magenta, white);
  const auto bar = [&] { screen.line(cx - arm, cy - 1, cx + arm, cy + 1, white, Shape::filled); };
  switch (sign) {
    case Sign::plus:
      bar();
      screen.line(cx - 1, cy - arm, cx + 1, cy + arm, white, Shape::filled);
      break;
    case Sign::minus:
      bar();
      break;
    case Sign::times:
      for (int shift = -1; shift <= 1; ++shift) {
        screen.line(cx - 3 + shift, cy - 3, cx + 3 + shift, cy + 3, white);
        screen.line(cx - 3 + shift, cy + 3, cx + 3 + shift, cy - 3, white);
      }
      break;
    case Sign::divide:
      bar();
      screen.line(cx - 1, cy - 5, cx + 1, cy - 3, white, Shape::filled);
      screen.line(cx - 1, cy + 3, cx + 1, cy + 5, white, Shape::filled);
      break;
  }
}

// A key of the keyboard: a cyan key top with rounded corners and its name in black.
constexpr int key_height = 11;
int draw_key(Screen& screen, int x, int y, std::string_view name) {
  const int width = text_width(name) + 8;
  screen.line(x + 1, y, x + width - 2, y + key_height - 1, cyan, Shape::filled);
  screen.line(x, y + 1, x + width - 1, y + key_height - 2, cyan, Shape::filled);
  draw_text(screen, x + 4, y + 2, name, black);
  return width;
}

// One line of the prompt: words and keys in turn, centred across the prompt's width.
struct PromptPiece {
  bool is_key;
  std::string_view text;
};
void draw_prompt_line(Screen& screen, int y, std::initializer_list<PromptPiece> pieces) {
  int width = 0;
  for (const PromptPiece& piece : pieces) width += text_width(piece.text) + (piece.is_key ? 8 : 0);
  int x = prompt_area.x1 + (prompt_area.x2 - prompt_area.x1 + 1 - width) / 2;
  for (const PromptPiece& piece : pieces) {
    if (piece.is_key) {
      x += draw_key(screen, x, y, piece.text);
    } else {
      draw_text(screen, x, y + 2, piece.text, white);
      x += text_width(piece.text);
    }
  }
}

}  // namespace

void draw_frame_picture(Screen& screen) {
  const auto [x1, y1, x2, y2] = frame_area;
  screen.line(x1, y1, x2, y2, magenta, Shape::outline);
  screen.line(x1 + 2, y1 + 2, x2 - 2, y2 - 2, cyan, Shape::outline);

  // The heading band across the top four text rows.
  screen.line(x1 + 5, y1 + 5, x2 - 5, y1 + 28, cyan, Shape::filled);
  constexpr std::string_view heading = "PRE-ALGEBRA";
  draw_heading(screen, (x1 + x2 + 1 - big_text_width(heading)) / 2, y1 + 9, heading);
  constexpr Sign signs[] = {Sign::plus, Sign::minus, Sign::times, Sign::divide};
  for (int badge = 0; badge < 4; ++badge) draw_badge(screen, badge_x[badge], badge_y, signs[badge]);

  // Plain text on text row 5, so that it reads like any other line of the screen.
  constexpr std::string_view motto = "Drill and practice, step by step";
  screen.locate(5, (drillkit::text_columns - int(motto.size())) / 2 + 1);
  screen.print(motto);

  // A dotted rule under it.
  for (int x = x1 + 8; x <= x2 - 8; x += 4) screen.set_pixel(x, y1 + 45, cyan);
  for (int x = x1 + 10; x <= x2 - 8; x += 4) screen.set_pixel(x, y1 + 46, magenta);
}

void draw_prompt_picture(Screen& screen) {
  draw_prompt_line(screen, prompt_area.y1,
                   {{false, "Press "}, {true, "SPACE BAR"}, {false, " to go on,"}});
  draw_prompt_line(screen, prompt_area.y1 + key_height + 1,
                   {{false, "or "}, {true, "Esc"}, {false, " to stop."}});
}

void draw_results_picture(Screen& screen) {
  const auto [x1, y1, x2, y2] = results_area;
  // A ribbon: magenta tails with notched ends behind a cyan band, clear of the text row below.
  const int tail_top = y1 + 10, tail_bottom = y2 - 2, notch_y = (tail_top + tail_bottom + 1) / 2;
  fill_polygon(screen,
               {{x1, tail_top},
                {x1 + 24, tail_top},
                {x1 + 24, tail_bottom},
                {x1, tail_bottom},
                {x1 + 8, notch_y}},
               {x1 + 16, notch_y}, magenta);
  fill_polygon(screen,
               {{x2, tail_top},
                {x2 - 24, tail_top},
                {x2 - 24, tail_bottom},
                {x2, tail_bottom},
                {x2 - 8, notch_y}},
               {x2 - 16, notch_y}, magenta);
  screen.line(x1 + 16, y1 + 3, x2 - 16, y2 - 6, cyan, Shape::filled);
  screen.line(x1 + 18, y1 + 5, x2 - 18, y2 - 8, white, Shape::outline);
  constexpr std::string_view heading = "Your results";
  draw_heading(screen, (x1 + x2 + 1 - big_text_width(heading)) / 2, y1 + 9, heading);
}

}  // namespace launcher_pictures
