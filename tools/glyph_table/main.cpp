// glyph_table FONT OUT.cpp: writes the 256 code page 437 glyphs, from an 8 x 8 PSF console font
// and the project's own drawings, as the C++ source of drillkit::cp437_glyphs(), so that the
// programs need no font at run time.

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <vector>

#include "cp437_unicode.h"
#include "generated_source.h"
#include "own_glyphs.h"
#include "psf_font.h"

namespace glyph_table {
namespace {

std::string code_point_name(char32_t code_point) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code_point));
  return name;
}

struct CodeGlyph {
  Glyph glyph{};
  bool own = false;  // drawn by the project (own_glyphs.cpp), not taken from the font
};

CodeGlyph glyph_of_code(const PsfFont& font, unsigned char code) {
  // The NUL, the blank and the no-break space show an empty cell whatever the font holds.
  if (code == 0 || code == 32 || code == 255) return {};
  if (auto own = own_glyph(code)) return {*own, true};
  const char32_t character = drillkit::cp437_unicode(code);
  if (auto glyph = font.glyph_for(character)) return {*glyph, false};
  throw std::runtime_error("the font has no glyph for code " + std::to_string(code) + " (" +
                           code_point_name(character) + ") and none is drawn in own_glyphs.cpp");
}

// Every code shows a glyph of its own, so that the screen's text reads back code by code: a
// font that draws one character with another's glyph is caught here, at build time.
void check_apart(const std::array<CodeGlyph, 256>& table) {
  std::map<Glyph, unsigned> first_code;
  for (unsigned code = 1; code < 255; ++code) {
    if (code == 32) continue;
    const Glyph& glyph = table[code].glyph;
    if (glyph == Glyph{})
      throw std::runtime_error("code " + std::to_string(code) + " has an empty glyph");
    const auto [found, added] = first_code.emplace(glyph, code);
    if (!added)
      throw std::runtime_error(
          "codes " + std::to_string(found->second) + " (" +
          code_point_name(drillkit::cp437_unicode(static_cast<unsigned char>(found->second))) +
          ") and " + std::to_string(code) + " (" +
          code_point_name(drillkit::cp437_unicode(static_cast<unsigned char>(code))) +
          ") have the same glyph: draw the wrong one in own_glyphs.cpp");
  }
}

void write_source(const std::array<CodeGlyph, 256>& table, const std::string& font_name,
                  std::ostream& out) {
  out << "// Written by glyph_table from " << font_name << " and own_glyphs.cpp; do not edit.\n"
      << "#include \"drillkit/glyphs.h\"\n\n"
      << "namespace drillkit {\n\n"
      << "const std::array<Glyph, 256>& cp437_glyphs() {\n"
      << "  static constexpr std::array<Glyph, 256> glyphs{{\n";
  for (std::size_t code = 0; code < table.size(); ++code) {
    out << "      {{";
    for (std::size_t row = 0; row < 8; ++row) {
      char byte[8];
      std::snprintf(byte, sizeof byte, "0x%02X", table[code].glyph[row]);
      out << byte << (row < 7 ? ", " : "");
    }
    out << "}},  // " << code << " "
        << code_point_name(drillkit::cp437_unicode(static_cast<unsigned char>(code)))
        << (table[code].own ? " (own)" : "") << '\n';
  }
  out << "  }};\n  return glyphs;\n}\n\n}  // namespace drillkit\n";
}

void generate(const char* font_file, const char* out_file) {
  PsfFont font = read_psf_font(font_file);
  std::array<CodeGlyph, 256> table{};
  for (std::size_t code = 0; code < table.size(); ++code) {
    table[code] = glyph_of_code(font, static_cast<unsigned char>(code));
  }
  check_apart(table);
  generated_source::write_file(out_file, [&](std::ostream& out) {
    write_source(table, std::filesystem::path(font_file).filename().string(), out);
  });
}

}  // namespace
}  // namespace glyph_table

int main(int argc, char** argv) {
  return generated_source::run_generator(
      "glyph_table", "FONT.psf[.gz] OUT.cpp", argc, argv, 2,
      [](char** arguments) { glyph_table::generate(arguments[0], arguments[1]); });
}
