#include "drillkit/screen_text.h"

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <unordered_map>
#include <vector>

#include "cp437_unicode.h"
#include "drillkit/glyphs.h"

namespace drillkit {
namespace {

constexpr int blank_code = 32;
constexpr int no_glyph = -1;

std::uint64_t glyph_key(const Glyph& glyph) {
  std::uint64_t key = 0;
  for (std::uint8_t row : glyph) key = key << 8 | row;
  return key;
}

// Glyph bits to code, built once. Where glyphs are alike the lowest code wins, except that
// a code drawn with a stand-in glyph gives way to the code that glyph belongs to.
const std::unordered_map<std::uint64_t, int>& code_of_glyph() {
  static const std::unordered_map<std::uint64_t, int> table = [] {
    std::unordered_map<std::uint64_t, int> codes;
    const auto& glyphs = cp437_glyphs();
    for (int code = 255; code >= 0; --code) {
      auto c = static_cast<unsigned char>(code);
      std::uint64_t key = glyph_key(glyphs[c]);
      auto found = codes.find(key);
      if (found == codes.end() || !cp437_glyph_is_stand_in(c) ||
          cp437_glyph_is_stand_in(static_cast<unsigned char>(found->second))) {
        codes[key] = code;
      }
    }
    codes[0] = blank_code;
    return codes;
  }();
  return table;
}

void append_utf8(std::string& text, char32_t c) {
  if (c < 0x80) {
    text += static_cast<char>(c);
  } else if (c < 0x800) {
    text += static_cast<char>(0xC0 | c >> 6);
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    text += static_cast<char>(0xE0 | c >> 12);
    text += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// libpng reports faults by a long jump back into this function, so it holds no object
// with a destructor; the caller owns the rows and the file.
bool write_png_rows(std::FILE* out, png_bytep* rows, int width, int height,
                    const Palette& palette) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_color colours[4];
  for (int i = 0; i < 4; ++i) {
    colours[i] = {palette[static_cast<std::size_t>(i)][0], palette[static_cast<std::size_t>(i)][1],
                  palette[static_cast<std::size_t>(i)][2]};
  }
  png_init_io(png, out);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 2,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, colours, 4);
  png_write_info(png, info);
  png_set_packing(png);  // one colour number a byte in, four pixels a byte in the file
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

int read_cell(const Screen& screen, int row, int column) {
  if (row < 1 || row > text_rows || column < 1 || column > text_columns) return no_glyph;
  std::uint64_t key = 0;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      int colour = screen.pixel(8 * (column - 1) + x, 8 * (row - 1) + y);
      if (colour != 0 && colour != 3) return no_glyph;
      key = key << 1 | (colour == 3 ? 1u : 0u);
    }
  }
  const auto& table = code_of_glyph();
  auto found = table.find(key);
  return found == table.end() ? no_glyph : found->second;
}

std::string screen_text_row(const Screen& screen, int row) {
  std::string text;
  for (int column = 1; column <= text_columns; ++column) {
    int code = read_cell(screen, row, column);
    if (code == no_glyph) {
      append_utf8(text, 0xFFFD);
    } else {
      text += cp437_to_utf8(static_cast<unsigned char>(code));
    }
  }
  return text;
}

std::string screen_text(const Screen& screen) {
  std::string text;
  for (int row = 1; row <= text_rows; ++row) text += screen_text_row(screen, row) + '\n';
  return text;
}

std::string cp437_to_utf8(unsigned char code) {
  std::string text;
  append_utf8(text, cp437_unicode(code));
  return text;
}

std::string cp437_to_utf8(std::string_view text) {
  std::string utf8;
  utf8.reserve(text.size());
  for (char c : text) append_utf8(utf8, cp437_unicode(static_cast<unsigned char>(c)));
  return utf8;
}

bool write_screen_raw(const Screen& screen, const std::filesystem::path& file) {
  std::ofstream out(file, std::ios::binary);
  const Pixels& pixels = screen.pixels();
  out.write(reinterpret_cast<const char*>(pixels.data()),
            static_cast<std::streamsize>(pixels.size()));
  out.close();
  return static_cast<bool>(out);
}

bool write_screen_area_png(const Screen& screen, int x, int y, int width, int height, int scale,
                           const std::filesystem::path& file, const Palette& palette) {
  if (width < 1 || height < 1 || scale < 1 || x < 0 || y < 0 || x + width > screen_width ||
      y + height > screen_height) {
    return false;
  }
  const int file_width = width * scale;
  const int file_height = height * scale;
  std::vector<std::uint8_t> colours(static_cast<std::size_t>(file_width) * file_height);
  std::vector<png_bytep> rows(static_cast<std::size_t>(file_height));
  for (int row = 0; row < file_height; ++row) {
    png_bytep colour = colours.data() + static_cast<std::ptrdiff_t>(row) * file_width;
    rows[static_cast<std::size_t>(row)] = colour;
    for (int column = 0; column < file_width; ++column) {
      colour[column] = static_cast<std::uint8_t>(screen.pixel(x + column / scale, y + row / scale));
    }
  }
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (out == nullptr) return false;
  bool written = write_png_rows(out, rows.data(), file_width, file_height, palette);
  return std::fclose(out) == 0 && written;
}

bool write_screen_png(const Screen& screen, const std::filesystem::path& file,
                      const Palette& palette) {
  return write_screen_area_png(screen, 0, 0, screen_width, screen_height, 1, file, palette);
}

}  // namespace drillkit
