// glyph_table FONT OUT.cpp: writes the 256 code page 437 glyphs of an 8 x 8 PSF console font
// as the C++ source of drillkit::cp437_glyphs(), so that the programs need no font at run time.

#include <algorithm>
#include <array>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <vector>

#include "cp437_unicode.h"
#include "psf_font.h"

namespace glyph_table {
namespace {

// Codes whose own character a font may lack, each with the nearest characters to draw
// instead, best first. The font Uni2-VGA8 lacks all of these:
//   16  U+25BA black right-pointing pointer: the right-pointing triangles, then the arrow
//   17  U+25C4 black left-pointing pointer: the left-pointing triangles, then the arrow
//   158 U+20A7 peseta sign: the capital P it is built on
//   169 U+2310 reversed not sign: the not sign, the same hook facing the other way
//   236 U+221E infinity: the digit 8, the same two loops standing up
//   239 U+2229 intersection: the small letter n, the same arch
//   240 U+2261 identical to: the equals sign, one bar short
struct StandIn {
  unsigned char code;
  std::vector<char32_t> instead;
};

const std::vector<StandIn> stand_ins{
    {16, {0x25B6, 0x25B8, 0x2192}},
    {17, {0x25C0, 0x25C2, 0x2190}},
    {158, {U'P'}},
    {169, {0x00AC}},
    {236, {U'8'}},
    {239, {U'n'}},
    {240, {U'='}},
};

struct CodeGlyph {
  Glyph glyph{};
  char32_t drawn_as = 0;  // the code point whose glyph is used; 0 for a blank cell
  bool stand_in = false;
};

CodeGlyph glyph_of_code(const PsfFont& font, unsigned char code) {
  // The NUL, the blank and the no-break space show an empty cell whatever the font holds.
  if (code == 0 || code == 32 || code == 255) return {};
  char32_t own = drillkit::cp437_unicode(code);
  if (auto glyph = font.glyph_for(own)) return {*glyph, own, false};
  auto entry = std::find_if(stand_ins.begin(), stand_ins.end(),
                            [code](const StandIn& s) { return s.code == code; });
  if (entry != stand_ins.end()) {
    for (char32_t instead : entry->instead) {
      if (auto glyph = font.glyph_for(instead)) return {*glyph, instead, true};
    }
  }
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(own));
  throw std::runtime_error("the font has no glyph for code " + std::to_string(code) + " (" + name +
                           ") nor for a stand-in");
}

void write_source(const std::array<CodeGlyph, 256>& table, const std::string& font_name,
                  std::ostream& out) {
  out << "// Written by glyph_table from " << font_name << "; do not edit.\n"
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
    char note[64];
    std::snprintf(note, sizeof note, "}},  // %zu U+%04X%s", code,
                  static_cast<unsigned>(drillkit::cp437_unicode(static_cast<unsigned char>(code))),
                  table[code].stand_in ? " drawn as " : "");
    out << note;
    if (table[code].stand_in) {
      std::snprintf(note, sizeof note, "U+%04X", static_cast<unsigned>(table[code].drawn_as));
      out << note;
    }
    out << '\n';
  }
  out << "  }};\n  return glyphs;\n}\n\n"
      << "bool cp437_glyph_is_stand_in(unsigned char code) {\n"
      << "  switch (code) {\n";
  bool any = false;
  for (std::size_t code = 0; code < table.size(); ++code) {
    if (!table[code].stand_in) continue;
    out << "    case " << code << ":\n";
    any = true;
  }
  if (any) out << "      return true;\n";
  out << "    default:\n      return false;\n  }\n}\n\n}  // namespace drillkit\n";
}

int run(const char* font_file, const char* out_file) {
  PsfFont font = read_psf_font(font_file);
  std::array<CodeGlyph, 256> table{};
  for (std::size_t code = 0; code < table.size(); ++code) {
    table[code] = glyph_of_code(font, static_cast<unsigned char>(code));
  }
  // Written aside and renamed, so that a failed run leaves no half table for the build.
  std::filesystem::path target = out_file;
  std::filesystem::path partial = target;
  partial += ".part";
  std::ofstream out(partial, std::ios::binary);
  write_source(table, std::filesystem::path(font_file).filename().string(), out);
  out.close();
  if (!out) throw std::runtime_error("cannot write " + partial.string());
  std::filesystem::rename(partial, target);
  return 0;
}

}  // namespace
}  // namespace glyph_table

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: glyph_table FONT.psf[.gz] OUT.cpp\n";
    return 2;
  }
  try {
    return glyph_table::run(argv[1], argv[2]);
  } catch (const std::exception& fault) {
    std::cerr << "glyph_table: " << fault.what() << '\n';
    return 1;
  }
}
