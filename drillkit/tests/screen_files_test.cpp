#include "drillkit/screen_files.h"

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "drillkit_testing/scratch_folder.h"

namespace drillkit {
namespace {

class ScreenFiles : public testing::Test {
 protected:
  void SetUp() override {
    screen_.line(0, 0, 319, 0, 1);
    screen_.set_pixel(5, 199, 2);
    screen_.set_pixel(319, 199, 3);
  }

  drillkit_testing::ScratchFolder folder_;
  Screen screen_;
};

// Reads a PNG file back as RGB, three bytes a pixel, row by row.
void read_rgb_png(const std::filesystem::path& file, png_image& image, std::vector<png_byte>& rgb) {
  image = png_image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_NE(png_image_begin_read_from_file(&image, file.c_str()), 0) << image.message;
  image.format = PNG_FORMAT_RGB;
  rgb.resize(PNG_IMAGE_SIZE(image));
  ASSERT_NE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr), 0) << image.message;
}

TEST_F(ScreenFiles, RawIsTheColourNumbersRowByRow) {
  std::filesystem::path file = folder_ / "screen.raw";
  ASSERT_TRUE(write_screen_raw(screen_, file));
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_EQ(bytes.size(), 64000u);
  EXPECT_EQ(bytes[0], 1);
  EXPECT_EQ(bytes[319], 1);
  EXPECT_EQ(bytes[320], 0);
  EXPECT_EQ(bytes[199 * 320 + 5], 2);
  EXPECT_EQ(bytes[63999], 3);
}

TEST_F(ScreenFiles, PngShowsThePixelsInThePalette) {
  std::filesystem::path file = folder_ / "screen.png";
  const Palette palette{{{10, 20, 30}, {40, 50, 60}, {70, 80, 90}, {200, 210, 220}}};
  ASSERT_TRUE(write_screen_png(screen_, file, palette));

  png_image image;
  std::vector<png_byte> rgb;
  ASSERT_NO_FATAL_FAILURE(read_rgb_png(file, image, rgb));
  EXPECT_EQ(image.width, 320u);
  EXPECT_EQ(image.height, 200u);
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      const auto& want = palette[static_cast<std::size_t>(screen_.pixel(x, y))];
      std::size_t at = static_cast<std::size_t>(y * 320 + x) * 3;
      ASSERT_EQ(rgb[at], want[0]) << x << "," << y;
      ASSERT_EQ(rgb[at + 1], want[1]) << x << "," << y;
      ASSERT_EQ(rgb[at + 2], want[2]) << x << "," << y;
    }
  }
}

// The bottom-right corner at three times the size: every screen pixel a 3 x 3 square.
TEST_F(ScreenFiles, AreaPngShowsEachPixelAsASquareOfTheScale) {
  screen_.set_pixel(316, 197, 1);
  screen_.set_pixel(318, 198, 2);
  const std::filesystem::path file = folder_ / "corner.png";
  ASSERT_TRUE(write_screen_area_png(screen_, 315, 196, 5, 4, 3, file));

  png_image image;
  std::vector<png_byte> rgb;
  ASSERT_NO_FATAL_FAILURE(read_rgb_png(file, image, rgb));
  EXPECT_EQ(image.width, 15u);
  EXPECT_EQ(image.height, 12u);
  std::vector<png_byte> want;
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 15; ++x) {
      const auto& colour =
          default_palette[static_cast<std::size_t>(screen_.pixel(315 + x / 3, 196 + y / 3))];
      want.insert(want.end(), colour.begin(), colour.end());
    }
  }
  EXPECT_EQ(rgb, want);
}

TEST_F(ScreenFiles, AreaPngRefusesAnAreaThatIsEmptyOrOffTheScreen) {
  struct Case {
    int x, y, width, height, scale;
  };
  for (const Case c :
       {Case{0, 0, 0, 10, 1}, Case{0, 0, 10, 0, 1}, Case{0, 0, 10, 10, 0}, Case{-1, 0, 10, 10, 1},
        Case{0, -1, 10, 10, 1}, Case{311, 0, 10, 10, 1}, Case{0, 191, 10, 10, 1}}) {
    EXPECT_FALSE(
        write_screen_area_png(screen_, c.x, c.y, c.width, c.height, c.scale, folder_ / "area.png"))
        << c.x << "," << c.y << " " << c.width << "x" << c.height << " at " << c.scale;
  }
  EXPECT_TRUE(write_screen_area_png(screen_, 310, 190, 10, 10, 1, folder_ / "area.png"));
}

TEST_F(ScreenFiles, AFileThatCannotBeWrittenIsReported) {
  std::filesystem::path file = folder_ / "missing" / "screen";
  EXPECT_FALSE(write_screen_raw(screen_, file));
  EXPECT_FALSE(write_screen_png(screen_, file));
}

}  // namespace
}  // namespace drillkit
