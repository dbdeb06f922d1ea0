/*
 * Loads a font file whole into memory, tells its version by the leading magic bytes, and turns it
 * into a glyph list plus a map from code point to glyph index. read_psf_font picks read_psf1 or
 * read_psf2, which check the header, then run read_glyphs and after it the table reader for that
 * version. That order matters: the table readers stop at font.glyphs.size(), so on an unfilled
 * list they would map nothing. The checks report a failure by throwing std::runtime_error.
 */
#include "psf_font.h"

#include <zlib.h>

#include <stdexcept>

namespace glyph_table {
namespace {

using Bytes = std::vector<std::uint8_t>;

// gzread passes uncompressed files through unchanged, so both kinds are read alike.
Bytes read_file(const std::filesystem::path& file) {
  gzFile in = gzopen(file.c_str(), "rb");
  if (in == nullptr) throw std::runtime_error("cannot open " + file.string());
  Bytes bytes;
  std::array<std::uint8_t, 16384> chunk{};
  int got = 0;
  while ((got = gzread(in, chunk.data(), static_cast<unsigned>(chunk.size()))) > 0) {
    bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + got);
  }
  // The result is kept until the handle is closed, so that the throw below does not leak it.
  bool failed = got < 0;
  gzclose(in);
  if (failed) throw std::runtime_error("cannot decompress " + file.string());
  return bytes;
}

// Little-endian, whatever the host's byte order: 08 01 00 00 gives 0x108. The caller must make
// sure that four bytes are there.
std::uint32_t read_u32(const Bytes& bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
         static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
         static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

void read_glyphs(const Bytes& bytes, std::size_t at, std::size_t count, PsfFont& font) {
  // Checked before the resize and the copy, which index without bounds checks. 256 glyphs at
  // offset 4 need 4 + 2048 = 2052 bytes.
  if (bytes.size() < at + count * 8) throw std::runtime_error("font file is cut short");
  font.glyphs.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    for (std::size_t row = 0; row < 8; ++row) font.glyphs[i][row] = bytes[at + i * 8 + row];
  }
}

// The first glyph listed for a code point keeps it.
void map_code_point(PsfFont& font, char32_t code_point, std::size_t glyph) {
  font.glyph_of.try_emplace(code_point, glyph);
}

// Version 1: 16-bit code points, each glyph's list ended by FFFF; after FFFE come
// character sequences, which no single code maps to.
void read_psf1_table(const Bytes& bytes, std::size_t at, PsfFont& font) {
  std::size_t glyph = 0;
  bool in_sequences = false;
  // Needs both bytes of a value, so an odd byte at the end is ignored. Stopping at the last glyph
  // keeps the stored indexes within font.glyphs, which glyph_for relies on.
  for (; at + 1 < bytes.size() && glyph < font.glyphs.size(); at += 2) {
    auto value = static_cast<char32_t>(bytes[at] | bytes[at + 1] << 8);
    if (value == 0xFFFF) {
      ++glyph;
      in_sequences = false;
    } else if (value == 0xFFFE) {
      in_sequences = true;
    } else if (!in_sequences) {
      map_code_point(font, value, glyph);
    }
  }
}

// Decodes one UTF-8 character at `at`, moving `at` past it; 0xFFFD for a broken one.
char32_t decode_utf8(const Bytes& bytes, std::size_t& at) {
  std::uint8_t lead = bytes[at++];
  // A continuation byte cannot start a character. It has already been stepped over, so the
  // caller's loop still moves on.
  if ((lead & 0xC0) == 0x80) return 0xFFFD;
  int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  // The mask keeps the payload bits of the lead byte: 5, 4 or 3 of them for 1, 2 or 3 further
  // bytes. C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
  auto value = static_cast<char32_t>(more == 0 ? lead : lead & (0x3F >> more));
  for (; more > 0; --more) {
    // The offending byte is not consumed, so an FF that cuts a character short still ends the
    // glyph's list.
    if (at >= bytes.size() || (bytes[at] & 0xC0) != 0x80) return 0xFFFD;
    value = value << 6 | (bytes[at++] & 0x3Fu);
  }
  return value;
}

// Version 2: UTF-8 code points, each glyph's list ended by FF; after FE come sequences.
void read_psf2_table(const Bytes& bytes, std::size_t at, PsfFont& font) {
  std::size_t glyph = 0;
  bool in_sequences = false;
  while (at < bytes.size() && glyph < font.glyphs.size()) {
    // FF and FE never occur in valid UTF-8, so they are tested before decoding and cannot be
    // mistaken for part of a character.
    if (bytes[at] == 0xFF) {
      ++glyph;
      in_sequences = false;
      ++at;
    } else if (bytes[at] == 0xFE) {
      in_sequences = true;
      ++at;
    } else {
      // Decoded even inside a sequence, where the value is dropped, because decoding is what moves
      // `at` forward.
      char32_t value = decode_utf8(bytes, at);
      if (!in_sequences) map_code_point(font, value, glyph);
    }
  }
}

// Expects at least four bytes, which read_psf_font has checked. The glyphs follow this 4-byte
// header directly, and the table follows them, at 2052 for 256 glyphs or 4100 for 512.
PsfFont read_psf1(const Bytes& bytes) {
  constexpr std::uint8_t has_512_glyphs = 0x01;
  constexpr std::uint8_t has_table = 0x02;
  std::uint8_t mode = bytes[2];
  if (bytes[3] != 8) throw std::runtime_error("font glyphs are not 8 pixels high");
  if ((mode & has_table) == 0) throw std::runtime_error("font has no Unicode table");
  PsfFont font;
  std::size_t count = (mode & has_512_glyphs) != 0 ? 512 : 256;
  read_glyphs(bytes, 4, count, font);
  read_psf1_table(bytes, 4 + count * 8, font);
  return font;
}

PsfFont read_psf2(const Bytes& bytes) {
  constexpr std::uint32_t has_table = 0x01;
  if (bytes.size() < 32) throw std::runtime_error("font file is cut short");
  std::uint32_t header_size = read_u32(bytes, 8);
  std::uint32_t flags = read_u32(bytes, 12);
  std::uint32_t count = read_u32(bytes, 16);
  std::uint32_t glyph_bytes = read_u32(bytes, 20);
  std::uint32_t height = read_u32(bytes, 24);
  std::uint32_t width = read_u32(bytes, 28);
  if (width != 8 || height != 8 || glyph_bytes != 8) {
    throw std::runtime_error("font glyphs are not 8 x 8 pixels");
  }
  if ((flags & has_table) == 0) throw std::runtime_error("font has no Unicode table");
  // Bounds count before it sizes the glyph list, so a huge number in the header cannot ask for
  // more glyphs than the file could hold.
  if (count > bytes.size() / 8) throw std::runtime_error("font file is cut short");
  PsfFont font;
  read_glyphs(bytes, header_size, count, font);
  read_psf2_table(bytes, header_size + std::size_t{count} * 8, font);
  return font;
}

}  // namespace

// Returns a copy of the glyph, or nullopt for a code point that the font's table does not list.
std::optional<Glyph> PsfFont::glyph_for(char32_t code_point) const {
  auto found = glyph_of.find(code_point);
  if (found == glyph_of.end()) return std::nullopt;
  return glyphs[found->second];
}

PsfFont read_psf_font(const std::filesystem::path& file) {
  Bytes bytes = read_file(file);
  // The size test comes first, as it guards the indexing here and the header bytes that read_psf1
  // reads.
  if (bytes.size() >= 4 && bytes[0] == 0x36 && bytes[1] == 0x04) return read_psf1(bytes);
  if (bytes.size() >= 4 && bytes[0] == 0x72 && bytes[1] == 0xB5 && bytes[2] == 0x4A &&
      bytes[3] == 0x86) {
    return read_psf2(bytes);
  }
  throw std::runtime_error(file.string() + " is not a PSF font");
}

}  // namespace glyph_table
