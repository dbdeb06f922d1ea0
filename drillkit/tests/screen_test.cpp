/*
 * Pins down which pixels each drawing call leaves on a 320 x 200 screen with colours 0 to 3. A
 * table of draw cases compares whole screens, while the other tests probe single pixels, the pen,
 * the text cursor or the generation counter. State carries over between calls on one Screen:
 * lines, circles and paths move the pen from which the next path starts, and printing moves the
 * cursor. Stored pictures are lists of 16-bit words: the row width in bits, the number of rows,
 * then the pixels at two bits each.
 */
#include "drillkit/screen.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "drillkit/glyphs.h"

namespace drillkit {
namespace {

// An expected screen, built from rectangles painted in order (both corners included).
struct Area {
  int colour;
  int x1, y1, x2, y2;
};

// Starts from colour 0, and a later area covers an earlier one. Nothing is clipped here, so areas
// must lie on the screen: an x of 320 would land in the next row. Corners must be in ascending
// order, or the area paints nothing.
Pixels expected_pixels(const std::vector<Area>& areas) {
  Pixels pixels{};
  for (const Area& a : areas) {
    for (int y = a.y1; y <= a.y2; ++y) {
      for (int x = a.x1; x <= a.x2; ++x) {
        pixels[static_cast<std::size_t>(y * screen_width + x)] =
            static_cast<std::uint8_t>(a.colour);
      }
    }
  }
  return pixels;
}

// The first few pixels where two screens differ, for a readable failure.
std::string differences(const Pixels& got, const Pixels& want) {
  std::string text;
  int shown = 0;
  // Stops after eight differences, since a wrong fill could list thousands. Index 321 is reported
  // as (1,1).
  for (std::size_t i = 0; i < got.size() && shown < 8; ++i) {
    if (got[i] == want[i]) continue;
    text += " (" + std::to_string(i % screen_width) + "," + std::to_string(i / screen_width) +
            ") is " + std::to_string(got[i]) + " not " + std::to_string(want[i]);
    ++shown;
  }
  return text;
}

// Takes one byte per pixel, all of the same colour, and leaves the packing into words to
// pack_picture.
StoredPicture solid_picture(int width, int height, int colour) {
  return pack_picture({width, height},
                      std::vector<std::uint8_t>(static_cast<std::size_t>(width * height),
                                                static_cast<std::uint8_t>(colour)));
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores. The areas describe the whole screen after drawing; an empty list means it stays
// blank.
struct DrawCase {
  std::string name;
  std::function<void(Screen&)> draw;
  std::vector<Area> expected;
};

// GoogleTest finds this by its name and the argument's namespace, and prints the case's name in
// place of the object's raw bytes.
void PrintTo(const DrawCase& c, std::ostream* out) {
  *out << c.name;
}

class ScreenDrawing : public testing::TestWithParam<DrawCase> {};

TEST_P(ScreenDrawing, PaintsExactlyTheExpectedPixels) {
  Screen screen;
  GetParam().draw(screen);
  Pixels want = expected_pixels(GetParam().expected);
  // Comparing inside EXPECT_TRUE keeps GoogleTest from printing both screens in full; the list of
  // differences is built only on failure.
  EXPECT_TRUE(screen.pixels() == want) << differences(screen.pixels(), want);
}

// The whole screen is compared, so a stray pixel anywhere fails a case. In the rounding case
// (10.4, 5.6) becomes (10,6) and (12.5, 6.4) becomes (13,6), so the half goes up.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenDrawing,
    testing::Values(
        DrawCase{"line_left_to_right",
                 [](Screen& s) { s.line(10, 5, 14, 5, 2); },
                 {{2, 10, 5, 14, 5}}},
        DrawCase{"line_right_to_left",
                 [](Screen& s) { s.line(14, 5, 10, 5, 2); },
                 {{2, 10, 5, 14, 5}}},
        DrawCase{"vertical_line_in_the_default_colour",
                 [](Screen& s) { s.line(8, 84, 8, 94); },
                 {{3, 8, 84, 8, 94}}},
        DrawCase{"diagonal_line",
                 [](Screen& s) { s.line(3, 3, 0, 0, 1); },
                 {{1, 0, 0, 0, 0}, {1, 1, 1, 1, 1}, {1, 2, 2, 2, 2}, {1, 3, 3, 3, 3}}},
        DrawCase{"single_values_rounded_to_the_nearest_pixel",
                 [](Screen& s) { s.line(10.4, 5.6, 12.5, 6.4, 1); },
                 {{1, 10, 6, 13, 6}}},
        DrawCase{"outline_with_corners_in_any_order",
                 [](Screen& s) { s.line(20, 30, 10, 10, 1, Shape::outline); },
                 {{1, 10, 10, 20, 10}, {1, 10, 30, 20, 30}, {1, 10, 10, 10, 30}, {1, 20, 10, 20, 30}}},
        DrawCase{"filled_with_corners_in_any_order",
                 [](Screen& s) { s.line(12, 6, 10, 8, 2, Shape::filled); },
                 {{2, 10, 6, 12, 8}}},
        DrawCase{"filled_to_320_200_clears_from_row_56_down",
                 [](Screen& s) {
                   s.line(0, 0, 319, 199, 3, Shape::filled);
                   // The corner (320,200) is one past the last pixel both ways and must be
                   // clipped; rows 0 to 55 keep colour 3.
                   s.line(0, 56, 320, 200, 0, Shape::filled);
                 },
                 {{3, 0, 0, 319, 55}}},
        DrawCase{"filled_far_outside_on_every_side",
                 [](Screen& s) { s.line(-1000, -5, 5000, 1, 2, Shape::filled); },
                 {{2, 0, 0, 319, 1}}},
        DrawCase{"outline_cut_at_the_bottom_right",
                 [](Screen& s) { s.line(310, 190, 330, 210, 1, Shape::outline); },
                 {{1, 310, 190, 319, 190}, {1, 310, 190, 310, 199}}},
        DrawCase{"line_partly_off_the_left_edge",
                 [](Screen& s) { s.line(-5, 199, 5, 199, 2); },
                 {{2, 0, 199, 5, 199}}},
        DrawCase{"line_wholly_off_the_screen",
                 [](Screen& s) { s.line(400, 300, 900, 250); },
                 {}},
        DrawCase{"picture_237_wide_at_40_65",
                 [](Screen& s) { s.copy_to(40, 65, solid_picture(237, 34, 2), CopyMode::replace); },
                 {{2, 40, 65, 276, 98}}},
        DrawCase{"exclusive_or_on_colour_0_shows_the_picture",
                 [](Screen& s) { s.copy_to(55, 65, solid_picture(9, 3, 2), CopyMode::exclusive_or); },
                 {{2, 55, 65, 63, 67}}},
        DrawCase{"exclusive_or_on_a_drawn_pixel_mixes_the_colours",
                 [](Screen& s) {
                   s.line(0, 0, 3, 0, 3, Shape::filled);
                   // The picture covers columns 2 to 5. Over colour 3 it gives 3 xor 1 = 2, over
                   // blank pixels 0 xor 1 = 1.
                   s.copy_to(2, 0, solid_picture(4, 1, 1), CopyMode::exclusive_or);
                 },
                 {{3, 0, 0, 1, 0}, {2, 2, 0, 3, 0}, {1, 4, 0, 5, 0}}},
        DrawCase{"replace_overwrites_a_drawn_pixel_also_with_colour_0",
                 [](Screen& s) {
                   s.line(0, 0, 7, 0, 3, Shape::filled);
                   // A width of 8 bits is four pixels. The low byte of the word comes first, and
                   // 0x40 is 01 00 00 00 in pairs of bits: one pixel of colour 1, then three of
                   // colour 0 that must erase columns 3 to 5.
                   s.copy_to(2, 0, StoredPicture{8, 1, 0x0040}, CopyMode::replace);
                 },
                 {{3, 0, 0, 1, 0}, {1, 2, 0, 2, 0}, {3, 6, 0, 7, 0}}},
        DrawCase{"picture_cut_at_the_bottom_right_without_wrapping",
                 [](Screen& s) { s.copy_to(316, 197, solid_picture(8, 5, 1), CopyMode::replace); },
                 {{1, 316, 197, 319, 199}}},
        DrawCase{"picture_cut_at_the_top_left",
                 [](Screen& s) { s.copy_to(-3, -2, solid_picture(5, 4, 2), CopyMode::replace); },
                 {{2, 0, 0, 1, 1}}},
        DrawCase{"short_picture_draws_only_the_rows_it_holds",
                 [](Screen& s) {
                   s.line(0, 0, 7, 1, 3, Shape::filled);
                   // Eight pixels fill one word per row, and 21845 is 0x5555, eight pixels of
                   // colour 1. The header promises two rows but there is a word for only one, so
                   // the second row keeps colour 3.
                   s.copy_to(0, 0, StoredPicture{16, 2, 21845}, CopyMode::replace);
                 },
                 {{1, 0, 0, 7, 0}, {3, 0, 1, 7, 1}}},
        DrawCase{"arrow_head_pen_path_from_the_pen",
                 [](Screen& s) {
                   s.set_pen(156, 100);
                   // e goes up and right, f down and right, l left: (156,100) to (160,96) to
                   // (164,100) and back to the start.
                   s.pen_path("e4f4l8");
                 },
                 {{3, 156, 100, 156, 100}, {3, 157, 99, 157, 99}, {3, 158, 98, 158, 98},
                  {3, 159, 97, 159, 97}, {3, 160, 96, 160, 96}, {3, 161, 97, 161, 97},
                  {3, 162, 98, 162, 98}, {3, 163, 99, 163, 99}, {3, 156, 100, 164, 100}}},
        DrawCase{"pen_path_letters_in_either_case",
                 [](Screen& s) {
                   s.set_pen(10, 10);
                   // Blanks between the steps are skipped, and capital letters mean the same
                   // moves.
                   s.pen_path("E2 f2 L4");
                 },
                 {{3, 10, 10, 14, 10}, {3, 11, 9, 11, 9}, {3, 12, 8, 12, 8}, {3, 13, 9, 13, 9}}},
        DrawCase{"pen_path_continues_from_the_end_of_a_line",
                 [](Screen& s) {
                   s.line(0, 20, 4, 20, 1);
                   // The line left the pen at (4,20). The path paints its starting pixel too, so
                   // columns 4, 3 and 2 turn to colour 3.
                   s.pen_path("L2");
                 },
                 {{1, 0, 20, 1, 20}, {3, 2, 20, 4, 20}}},
        DrawCase{"arrow_filled_inside_its_diagonal_edges",
                 [](Screen& s) {
                   s.set_pen(156, 100);
                   s.pen_path("e4f4l8");
                   // The edges touch only at their corners, so the fill must spread sideways, up
                   // and down but not diagonally. It takes one pixel in row 97, three in row 98
                   // and five in row 99.
                   s.flood_fill(160, 99, 2, 3);
                 },
                 {{3, 156, 100, 164, 100}, {3, 157, 99, 157, 99}, {3, 158, 98, 158, 98},
                  {3, 159, 97, 159, 97}, {3, 160, 96, 160, 96}, {3, 161, 97, 161, 97},
                  {3, 162, 98, 162, 98}, {3, 163, 99, 163, 99}, {2, 160, 97, 160, 97},
                  {2, 159, 98, 161, 98}, {2, 158, 99, 162, 99}}},
        DrawCase{"fill_from_a_seed_of_the_border_colour_paints_nothing",
                 [](Screen& s) {
                   s.line(5, 5, 9, 5, 1);
                   // The seed lies on the line itself, which has the border colour.
                   s.flood_fill(7, 5, 2, 1);
                 },
                 {{1, 5, 5, 9, 5}}},
        DrawCase{"fill_over_its_own_paint_colour_ends",
                 [](Screen& s) {
                   s.line(0, 0, 319, 199, 2, Shape::filled);
                   s.line(0, 100, 319, 100, 3);
                   // Every pixel up to the border already has the paint colour, so a fill that
                   // stopped only at colour 3 would visit the same pixels without end.
                   s.flood_fill(10, 10, 2, 3);
                 },
                 {{2, 0, 0, 319, 199}, {3, 0, 100, 319, 100}}},
        DrawCase{"fill_of_the_whole_screen",
                 [](Screen& s) { s.flood_fill(160, 100, 1, 3); },
                 {{1, 0, 0, 319, 199}}},
        DrawCase{"fill_crosses_other_colours_up_to_the_border",
                 [](Screen& s) {
                   s.line(0, 0, 10, 10, 1, Shape::outline);
                   s.line(3, 3, 7, 7, 2, Shape::filled);
                   // Only colour 1 stops this fill, so the square of colour 2 is painted over.
                   s.flood_fill(1, 1, 3, 1);
                 },
                 {{1, 0, 0, 10, 10}, {3, 1, 1, 9, 9}}}),
    [](const testing::TestParamInfo<DrawCase>& param_info) { return param_info.param.name; });

// The pen is seen where a relative path starts: each case draws, then follows a path from
// the pen that ends on a pixel nothing else paints.
TEST(ScreenPen, IsTheLastPointADrawingAddressed) {
  struct Case {
    const char* name;
    std::function<void(Screen&)> draw;
    const char* path;
    int end_x, end_y;
  };
  // The corner (10.6, 5.2) rounds to (11,5), and e2 leads to (13,3). The second case shows that
  // the pen is not clipped: from (500,301), e110 reaches (610,191) and l300 comes back to
  // (310,191).
  const Case cases[] = {
      {"a rectangle's second corner, rounded",
       [](Screen& s) { s.line(20, 30, 10.6, 5.2, 1, Shape::filled); }, "e2", 13, 3},
      {"a line's end off the screen", [](Screen& s) { s.line(400, 300, 500, 301); }, "e110l300",
       310, 191},
      {"a circle's centre", [](Screen& s) { s.circle(160, 80, 2, 1); }, "f3", 163, 83},
      {"the end of a closed path",
       [](Screen& s) {
         s.set_pen(156, 100);
         s.pen_path("e4f4l8");
       },
       "f1", 157, 101},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Screen screen;
    c.draw(screen);
    // The end must be blank beforehand, or its colour afterwards would prove nothing about the
    // path.
    ASSERT_EQ(screen.pixel(c.end_x, c.end_y), 0);
    screen.pen_path(c.path);
    EXPECT_EQ(screen.pixel(c.end_x, c.end_y), default_colour);
    EXPECT_EQ(screen.pixel(c.end_x + 1, c.end_y + 1), 0) << "the path ends there";
  }
}

TEST(ScreenCopy, FromTheScreenAndBackGivesTheSamePixels) {
  Screen screen;
  for (int y = 10; y < 30; ++y) {
    // Neighbours across and down differ in colour, so a copy shifted by one column or one row
    // shows up.
    for (int x = 20; x < 57; ++x) screen.set_pixel(x, y, (x * 7 + y * 3) % 4);
  }
  // Both corners are included: 56 - 20 + 1 = 37 columns and 29 - 10 + 1 = 20 rows. As 37 is no
  // multiple of eight, each row ends in a partly used word.
  StoredPicture picture = screen.copy_from(56, 29, 20, 10);  // corners in any order
  ASSERT_EQ(picture.size(), static_cast<std::size_t>(picture_word_count({37, 20})));
  // The first word counts bits, not pixels: 37 * 2 = 74.
  EXPECT_EQ(picture[0], 74);
  EXPECT_EQ(picture[1], 20);

  Screen copy;
  copy.copy_to(100, 150, picture, CopyMode::replace);
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 37; ++x) {
      ASSERT_EQ(copy.pixel(100 + x, 150 + y), screen.pixel(20 + x, 10 + y)) << x << "," << y;
    }
  }
  // Columns 100 to 136 hold the copy; the ones on either side stay blank.
  EXPECT_EQ(copy.pixel(99, 150), 0);
  EXPECT_EQ(copy.pixel(137, 150), 0);
}

TEST(ScreenCopy, FromTheScreenPacksThePixelWords) {
  Screen screen;
  screen.line(0, 0, 7, 0, 1);
  screen.line(8, 0, 15, 0, 3);
  screen.set_pixel(17, 0, 1);
  screen.set_pixel(21, 0, 1);
  // 24 pixels make 48 bits, or three words. Eight pixels of colour 1 are 0x5555 = 21845, eight of
  // colour 3 are 0xFFFF, which is -1 when signed, and the last word has colour 1 in the second
  // pixel of each byte: 0x1010 = 4112.
  EXPECT_EQ(screen.copy_from(0, 0, 23, 0), (StoredPicture{48, 1, 21845, -1, 4112}));
}

TEST(ScreenCircle, RadiusTwoIsAClosedRingThatHoldsTheFill) {
  Screen screen;
  screen.circle(160, 80, 2, 1);
  screen.flood_fill(160, 80, 2, 1);
  const char* want[] = {
      ".111.", "12221", "12221", "12221", ".111.",
  };
  for (int y = -3; y <= 3; ++y) {
    for (int x = -3; x <= 3; ++x) {
      // The loop goes one pixel beyond the 5 x 5 table on every side. This test keeps the index
      // within the table and expects those outer pixels to be blank, so a leaking fill is caught.
      bool inside = x >= -2 && x <= 2 && y >= -2 && y <= 2;
      char c = inside ? want[y + 2][x + 2] : '.';
      int colour = c == '.' ? 0 : c - '0';
      EXPECT_EQ(screen.pixel(160 + x, 80 + y), colour) << "at " << x << "," << y;
    }
  }
}

TEST(ScreenCircle, LargerRingKeepsTheFillWithinItsRadius) {
  Screen screen;
  constexpr int radius = 10;
  screen.circle(100, 100, radius, 1);
  EXPECT_EQ(screen.pixel(100 + radius, 100), 1);
  EXPECT_EQ(screen.pixel(100 - radius, 100), 1);
  EXPECT_EQ(screen.pixel(100, 100 + radius), 1);
  EXPECT_EQ(screen.pixel(100, 100 - radius), 1);
  screen.flood_fill(100, 100, 2, 1);
  for (int y = 0; y < screen_height; ++y) {
    for (int x = 0; x < screen_width; ++x) {
      if (screen.pixel(x, y) != 2) continue;
      int dx = x - 100;
      int dy = y - 100;
      // Strictly less, because a pixel at the radius belongs to the ring: (109,100) gives 81,
      // below 100.
      ASSERT_LT(dx * dx + dy * dy, radius * radius) << "fill leaked to " << x << "," << y;
    }
  }
  // Without this check, a fill that painted nothing would pass the loop above.
  EXPECT_EQ(screen.pixel(100 + radius - 1, 100), 2);
}

TEST(ScreenCircle, CutAtTheEdgeOfTheScreen) {
  Screen screen;
  // Only a quarter of the ring is on the screen. The blank pixels at the opposite edges, checked
  // below, guard against the rest wrapping round.
  screen.circle(0, 0, 5, 3);
  EXPECT_EQ(screen.pixel(5, 0), 3);
  EXPECT_EQ(screen.pixel(0, 5), 3);
  EXPECT_EQ(screen.pixel(319, 0), 0);
  EXPECT_EQ(screen.pixel(0, 199), 0);
}

TEST(ScreenFloodFill, DoesNotLeakThroughAOnePixelDiagonalEdge) {
  Screen screen;
  // The wall is every pixel with x + y = 50, so (24,25) with sum 49 is inside and (25,26) with sum
  // 51 is outside.
  screen.line(0, 50, 50, 0, 3);  // a diagonal wall from the left edge to the top edge
  screen.flood_fill(2, 2, 1, 3);
  EXPECT_EQ(screen.pixel(2, 2), 1);
  EXPECT_EQ(screen.pixel(24, 25), 1);  // just above the wall
  EXPECT_EQ(screen.pixel(25, 26), 0);  // just below it
  EXPECT_EQ(screen.pixel(300, 150), 0);
}

TEST(ScreenPrint, PrintPaintsTheWholeCellInColourThreeOnZero) {
  Screen screen;
  // Colours the cell beforehand, so the glyph's unset bits must really be painted 0. Rows and
  // columns of text count from 1: row 3, column 2 starts at pixel (8,16).
  screen.line(8, 16, 15, 23, 1, Shape::filled);
  screen.locate(3, 2);
  screen.print("A");
  const Glyph& glyph = cp437_glyphs()['A'];
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      // One byte per glyph row, with the highest bit leftmost.
      int want = (glyph[static_cast<std::size_t>(y)] & (0x80 >> x)) != 0 ? 3 : 0;
      EXPECT_EQ(screen.pixel(8 + x, 16 + y), want) << x << "," << y;
    }
  }
  EXPECT_EQ(screen.cursor_row(), 3);
  EXPECT_EQ(screen.cursor_column(), 3);
}

TEST(ScreenPrint, BellPaintsNothingRingsAndLeavesTheCursor) {
  Screen screen;
  int bells = 0;
  // The handler holds a reference to the local counter, which outlives every print on this screen.
  screen.on_bell = [&bells] { ++bells; };
  screen.locate(5, 10);
  screen.print("\a");
  EXPECT_EQ(bells, 1);
  EXPECT_EQ(screen.cursor_column(), 10);
  EXPECT_TRUE(screen.pixels() == Pixels{});
  screen.print("x\ay");
  EXPECT_EQ(bells, 2);
  // Two letters move the cursor from 10 to 12; the bell between them takes no column.
  EXPECT_EQ(screen.cursor_column(), 12);

  Screen silent;  // without a bell handler the character is just skipped
  silent.print("\a");
  EXPECT_EQ(silent.cursor_column(), 1);
}

TEST(ScreenPrint, PrintLineEndsTheLineButNeverLeavesTheLastRow) {
  Screen screen;
  screen.locate(7, 12);
  screen.print_line("Hi");
  EXPECT_EQ(screen.cursor_row(), 8);
  EXPECT_EQ(screen.cursor_column(), 1);
  screen.print_line();
  EXPECT_EQ(screen.cursor_row(), 9);
  // On row 25 ending the line only returns the cursor to column 1.
  screen.locate(25, 5);
  screen.print_line("end");
  EXPECT_EQ(screen.cursor_row(), 25);
  EXPECT_EQ(screen.cursor_column(), 1);
}

TEST(ScreenPrint, PrintingPastColumnFortyIsCutAway) {
  Screen screen;
  screen.locate(1, 38);
  screen.print("ABCDEFGH");
  EXPECT_EQ(screen.cursor_row(), 1);
  // Columns 38 to 40 take A, B and C. The cursor then rests at 41, one past the last column, and
  // the other letters are dropped instead of wrapping to the next row.
  EXPECT_EQ(screen.cursor_column(), 41);
  for (int y = 8; y < screen_height; ++y) {
    for (int x = 0; x < screen_width; ++x) ASSERT_EQ(screen.pixel(x, y), 0) << x << "," << y;
  }
  // locate, unlike print, keeps the cursor on the grid: 99 becomes row 25 and column 40.
  screen.locate(99, 99);
  EXPECT_EQ(screen.cursor_row(), 25);
  EXPECT_EQ(screen.cursor_column(), 40);
}

TEST(ScreenPrint, PrintNumberAddsOneTrailingBlank) {
  struct Case {
    float value;
    int columns;
  };
  // The width is one place for the sign, the digits and the trailing blank: 5 and -7 both take 3
  // columns, 100 takes 5.
  for (const Case& c : std::vector<Case>{{5, 3}, {-7, 3}, {100, 5}, {0, 3}}) {
    Screen screen;
    // A strip of colour 1 makes a painted blank visible as 0.
    screen.line(0, 0, 319, 7, 1, Shape::filled);
    screen.locate(1, 1);
    screen.print_number(c.value);
    EXPECT_EQ(screen.cursor_column(), 1 + c.columns) << c.value;
    // The trailing blank paints its cell.
    EXPECT_EQ(screen.pixel(8 * (c.columns - 1), 0), 0) << c.value;
    // The first pixel after the number keeps the strip's colour, so just one blank was added.
    EXPECT_EQ(screen.pixel(8 * c.columns, 0), 1) << c.value;
  }
  Screen screen;
  screen.locate(4, 1);
  screen.print_number_line(3);
  EXPECT_EQ(screen.cursor_row(), 5);
  EXPECT_EQ(screen.cursor_column(), 1);
}

TEST(ScreenGeneration, CountsEveryChangeToThePixels) {
  Screen screen;
  // All run in this order on one screen: the fill is bounded by the ring drawn just before it, and
  // clear comes last, when there are pixels to remove.
  std::vector<std::function<void(Screen&)>> changes{
      [](Screen& s) { s.set_pixel(1, 1, 2); },
      [](Screen& s) { s.line(0, 0, 5, 5); },
      [](Screen& s) { s.line(0, 0, 5, 5, 1, Shape::outline); },
      [](Screen& s) { s.line(0, 0, 5, 5, 1, Shape::filled); },
      [](Screen& s) { s.print("x"); },
      [](Screen& s) { s.put_glyph(2, 2, 'y'); },
      [](Screen& s) {
        s.copy_to(10, 10, StoredPicture{16, 1, -1}, CopyMode::exclusive_or);
      },
      [](Screen& s) { s.circle(50, 50, 4, 1); },
      [](Screen& s) { s.flood_fill(50, 50, 2, 1); },
      [](Screen& s) { s.pen_path("l3"); },
      [](Screen& s) { s.clear(); },
  };
  for (std::size_t i = 0; i < changes.size(); ++i) {
    std::uint64_t before = screen.generation();
    changes[i](screen);
    // Only an increase is required, so one call may raise the counter by more than one.
    EXPECT_GT(screen.generation(), before) << "change " << i;
  }
}

}  // namespace
}  // namespace drillkit
