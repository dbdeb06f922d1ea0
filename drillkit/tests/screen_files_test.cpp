/*
 * Writes a Screen to raw and PNG files, reads them back from a scratch folder and compares them
 * with the screen's own pixels looked up in the palette. The PNG writer that takes plain bytes is
 * tested directly too, for alpha and for sizes that do not fit the data. Every writer answers with
 * an empty string on success and a message on failure, so the tests check for "" before they open
 * the file. The fixture's marks are on the screen before each of its tests, and the expected
 * values count on them.
 */
#include "drillkit/screen_files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "drillkit/png_file.h"
#include "drillkit_testing/png_pixels.h"
#include "drillkit_testing/scratch_folder.h"

namespace drillkit {
namespace {

class ScreenFiles : public testing::Test {
 protected:
  // The marks cover the whole top row and two spots in the bottom row, one of them the very last
  // pixel, so a wrong row length or row order moves them.
  void SetUp() override {
    screen_.line(0, 0, 319, 0, 1);
    screen_.set_pixel(5, 199, 2);
    screen_.set_pixel(319, 199, 3);
  }

  drillkit_testing::ScratchFolder folder_;
  Screen screen_;
};

// The file's pixels as red, green and blue, three bytes a pixel, row by row.
std::vector<std::uint8_t> rgb_of(const drillkit_testing::PngPixels& png) {
  std::vector<std::uint8_t> rgb;
  // Each step of 4 passes one RGBA pixel and copies its first three bytes, leaving out the alpha.
  for (std::size_t at = 0; at < png.rgba.size(); at += 4)
    rgb.insert(rgb.end(), png.rgba.begin() + static_cast<std::ptrdiff_t>(at),
               png.rgba.begin() + static_cast<std::ptrdiff_t>(at + 3));
  return rgb;
}

TEST_F(ScreenFiles, RawIsTheColourNumbersRowByRow) {
  std::filesystem::path file = folder_ / "screen.raw";
  ASSERT_EQ(write_screen_raw(screen_, file), "");
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // 320 x 200 pixels at one byte each, which leaves no room for a header.
  ASSERT_EQ(bytes.size(), 64000u);
  EXPECT_EQ(bytes[0], 1);
  EXPECT_EQ(bytes[319], 1);
  EXPECT_EQ(bytes[320], 0);
  EXPECT_EQ(bytes[199 * 320 + 5], 2);
  EXPECT_EQ(bytes[63999], 3);
}

TEST_F(ScreenFiles, PngShowsThePixelsInThePalette) {
  std::filesystem::path file = folder_ / "screen.png";
  // All twelve components differ, so a swapped channel or a wrong colour number cannot go
  // unnoticed.
  const Palette palette{{{10, 20, 30}, {40, 50, 60}, {70, 80, 90}, {200, 210, 220}}};
  ASSERT_EQ(write_screen_png(screen_, file, palette), "");

  const auto png = drillkit_testing::read_png(file);
  ASSERT_TRUE(png);
  EXPECT_EQ(png->width, 320);
  EXPECT_EQ(png->height, 200);
  EXPECT_EQ(png->channels_in_file, 3);
  const std::vector<std::uint8_t> rgb = rgb_of(*png);
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      const auto& want = palette[static_cast<std::size_t>(screen_.pixel(x, y))];
      // Three bytes a pixel: (5,199) starts at (199 * 320 + 5) * 3 = 191055.
      std::size_t at = static_cast<std::size_t>(y * 320 + x) * 3;
      ASSERT_EQ(rgb[at], want[0]) << x << "," << y;
      ASSERT_EQ(rgb[at + 1], want[1]) << x << "," << y;
      ASSERT_EQ(rgb[at + 2], want[2]) << x << "," << y;
    }
  }
}

// The bottom-right corner at three times the size: every screen pixel a 3 x 3 square.
TEST_F(ScreenFiles, AreaPngShowsEachPixelAsASquareOfTheScale) {
  // The area covers columns 315 to 319 and rows 196 to 199, so the fixture's pixel at (319,199) is
  // in it as well.
  screen_.set_pixel(316, 197, 1);
  screen_.set_pixel(318, 198, 2);
  const std::filesystem::path file = folder_ / "corner.png";
  ASSERT_EQ(write_screen_area_png(screen_, 315, 196, 5, 4, 3, file), "");

  const auto png = drillkit_testing::read_png(file);
  ASSERT_TRUE(png);
  EXPECT_EQ(png->width, 15);
  EXPECT_EQ(png->height, 12);
  std::vector<std::uint8_t> want;
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 15; ++x) {
      // Integer division leads back to the screen pixel: file columns 0 to 2 show column 315, 3 to
      // 5 show 316. No palette is passed, so the default one is expected.
      const auto& colour =
          default_palette[static_cast<std::size_t>(screen_.pixel(315 + x / 3, 196 + y / 3))];
      want.insert(want.end(), colour.begin(), colour.end());
    }
  }
  EXPECT_EQ(rgb_of(*png), want);
}

TEST_F(ScreenFiles, AreaPngRefusesAnAreaThatIsEmptyOrOffTheScreen) {
  struct Case {
    int x, y, width, height, scale;
  };
  // The last two cases overrun by one pixel: 311 + 10 = 321 columns and 191 + 10 = 201 rows.
  for (const Case c :
       {Case{0, 0, 0, 10, 1}, Case{0, 0, 10, 0, 1}, Case{0, 0, 10, 10, 0}, Case{-1, 0, 10, 10, 1},
        Case{0, -1, 10, 10, 1}, Case{311, 0, 10, 10, 1}, Case{0, 191, 10, 10, 1}}) {
    EXPECT_EQ(
        write_screen_area_png(screen_, c.x, c.y, c.width, c.height, c.scale, folder_ / "area.png"),
        "the rectangle is not on the screen")
        << c.x << "," << c.y << " " << c.width << "x" << c.height << " at " << c.scale;
  }
  // 310 + 10 = 320 and 190 + 10 = 200 end exactly at the edges, which is allowed.
  EXPECT_EQ(write_screen_area_png(screen_, 310, 190, 10, 10, 1, folder_ / "area.png"), "");
}

// The icons' transparency: the alpha channel is written as given, pixel by pixel.
TEST(PngFile, RgbaKeepsEachPixelsAlpha) {
  drillkit_testing::ScratchFolder folder;
  // The second pixel has alpha 0 but still a green of 255, which must survive although it cannot
  // be seen.
  const std::vector<std::uint8_t> rgba = {255, 0, 0,   255, 0, 255, 0, 0,  //
                                          0,   0, 255, 128, 1, 2,   3, 4};
  ASSERT_EQ(write_png_file(folder / "icon.png", 2, 2, PngChannels::rgba, rgba), "");
  const auto png = drillkit_testing::read_png(folder / "icon.png");
  ASSERT_TRUE(png);
  EXPECT_EQ(png->channels_in_file, 4);
  EXPECT_EQ(png->rgba, rgba);
}

TEST(PngFile, PixelsThatDoNotFillTheSizeAreRefused) {
  drillkit_testing::ScratchFolder folder;
  const std::vector<std::uint8_t> twelve(12, 7);
  struct Case {
    int width, height;
    PngChannels channels;
  };
  // Twelve bytes are too few for 2 x 2 RGBA (16) and 5 x 1 RGB (15). The case -4 x -1 x 3 does
  // multiply to 12, so a check of the product alone would accept it.
  for (const Case c :
       {Case{2, 2, PngChannels::rgba}, Case{5, 1, PngChannels::rgb}, Case{0, 4, PngChannels::rgb},
        Case{4, 0, PngChannels::rgb}, Case{-4, -1, PngChannels::rgb}}) {
    EXPECT_EQ(write_png_file(folder / "bad.png", c.width, c.height, c.channels, twelve),
              "the pixels do not fill the picture's size")
        << c.width << "x" << c.height;
  }
  // A refused picture must leave no file behind.
  EXPECT_FALSE(std::filesystem::exists(folder / "bad.png"));
  EXPECT_EQ(write_png_file(folder / "good.png", 2, 2, PngChannels::rgb, twelve), "");
}

TEST_F(ScreenFiles, AFileThatCannotBeWrittenIsReported) {
  // The folder "missing" is never made: the writers do not create parent folders but return the
  // system's error text.
  std::filesystem::path file = folder_ / "missing" / "screen";
  EXPECT_EQ(write_screen_raw(screen_, file), "No such file or directory");
  EXPECT_EQ(write_screen_png(screen_, file), "No such file or directory");
}

}  // namespace
}  // namespace drillkit
