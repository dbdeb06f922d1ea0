// nearest_letters OUT.cpp: writes, as the C++ source of drillkit::nearest_cp437(), the nearest
// code page 437 text of every letter that code page 437 lacks, in the Latin, Greek and Cyrillic
// blocks, as ICU's transliteration gives it: "Any-Latin" first, keeping each letter of its
// result that code page 437 has (Greek ά is á), then "Latin-ASCII" for the rest (ć is c, Ł is
// L). A letter that neither gives anything takes the plain letter its Unicode name is built on,
// when the name has one ("LATIN CAPITAL LETTER OPEN O" is O, "CYRILLIC CAPITAL LETTER STRAIGHT U"
// is U). The typographic quotes and dashes a phone's keyboard types go to their plain forms, and
// an accent typed on its own is dropped (its letter stays). The programs need no ICU at run
// time, and the browser build, which has none, uses the same table.

#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uversion.h>

#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "cp437_unicode.h"
#include "generated_source.h"

namespace nearest_letters {
namespace {

struct Block {
  char32_t first;
  char32_t last;
};

// Where the letters of the class lists' names lie: Latin-1's letters, Latin Extended A and B,
// Greek, Cyrillic and its supplement, and Latin Extended Additional (Vietnamese).
constexpr Block letter_blocks[] = {
    {0x00C0, 0x024F}, {0x0370, 0x03FF}, {0x0400, 0x052F}, {0x1E00, 0x1EFF}};
// The quotes and dashes, turned into the apostrophe and hyphen a name may hold.
constexpr Block punctuation = {0x2010, 0x201F};
// The accents typed on their own (a keyboard that sends a letter and its accent apart).
constexpr Block combining_accents = {0x0300, 0x036F};

using Cp437Codes = std::map<char32_t, char>;

Cp437Codes cp437_codes() {
  Cp437Codes codes;
  for (int code = 32; code < 256; ++code)
    if (code != 127)
      codes.emplace(drillkit::cp437_unicode(static_cast<unsigned char>(code)),
                    static_cast<char>(code));
  return codes;
}

std::unique_ptr<icu::Transliterator> transliterator(const char* id) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Transliterator> made(
      icu::Transliterator::createInstance(id, UTRANS_FORWARD, status));
  if (U_FAILURE(status) || !made)
    throw std::runtime_error(std::string("ICU has no transliterator ") + id + ": " +
                             u_errorName(status));
  return made;
}

class Nearest {
 public:
  Nearest()
      : codes_(cp437_codes()),
        to_latin_(transliterator("Any-Latin")),
        to_ascii_(transliterator("Latin-ASCII")) {}

  bool has(char32_t character) const { return codes_.count(character) != 0; }

  // The code page 437 codes of the character's nearest text; empty when there is none.
  std::string of(char32_t character) const {
    icu::UnicodeString latin(static_cast<UChar32>(character));
    to_latin_->transliterate(latin);
    std::string codes;
    for (int32_t i = 0; i < latin.length(); i = latin.moveIndex32(i, 1)) {
      const auto point = static_cast<char32_t>(latin.char32At(i));
      if (has(point)) {
        codes += codes_.at(point);
        continue;
      }
      icu::UnicodeString ascii(static_cast<UChar32>(point));
      to_ascii_->transliterate(ascii);
      for (int32_t j = 0; j < ascii.length(); j = ascii.moveIndex32(j, 1)) {
        const auto plain = static_cast<char32_t>(ascii.char32At(j));
        if (has(plain)) codes += codes_.at(plain);
      }
    }
    return codes.empty() ? letter_of_name(character) : codes;
  }

 private:
  // The one plain letter among the words of the character's name after "LETTER", in the
  // name's case; empty when there is none.
  static std::string letter_of_name(char32_t character) {
    char name[128];
    UErrorCode status = U_ZERO_ERROR;
    u_charName(static_cast<UChar32>(character), U_UNICODE_CHAR_NAME, name, sizeof name, &status);
    if (U_FAILURE(status)) return {};
    const std::string words = name;
    const std::size_t letter = words.find(" LETTER ");
    if (letter == std::string::npos) return {};
    const bool small = words.find(" SMALL ") != std::string::npos;
    std::size_t at = letter + 8;
    while (at < words.size()) {
      std::size_t end = words.find(' ', at);
      if (end == std::string::npos) end = words.size();
      if (end - at == 1 && words[at] >= 'A' && words[at] <= 'Z')
        return std::string(1, small ? static_cast<char>(words[at] - 'A' + 'a') : words[at]);
      at = end + 1;
    }
    return {};
  }

  Cp437Codes codes_;
  std::unique_ptr<icu::Transliterator> to_latin_;
  std::unique_ptr<icu::Transliterator> to_ascii_;
};

// Each code as an octal escape, which never takes in the character after it.
std::string quoted_codes(const std::string& codes) {
  std::string quoted = "\"";
  for (const char code : codes) {
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\%03o", static_cast<unsigned char>(code));
    quoted += escape;
  }
  return quoted + "\"";
}

void write_source(const std::map<char32_t, std::string>& table, std::ostream& out) {
  out << "// Written by nearest_letters from ICU " << U_ICU_VERSION << "; do not edit.\n"
      << "#include \"cp437_nearest.h\"\n\n"
      << "#include <algorithm>\n#include <iterator>\n\n"
      << "namespace drillkit {\n\nnamespace {\n\n"
      << "struct NearestText {\n  char32_t character;\n  std::string_view codes;\n};\n\n"
      << "// In the order of the characters, for a binary search.\n"
      << "constexpr NearestText nearest_texts[] = {\n";
  for (const auto& [character, codes] : table) {
    char point[16];
    std::snprintf(point, sizeof point, "0x%04X", static_cast<unsigned>(character));
    out << "    {" << point << ", " << quoted_codes(codes) << "},\n";
  }
  out << "};\n\n}  // namespace\n\n"
      << "std::optional<std::string_view> nearest_cp437(char32_t character) {\n"
      << "  const auto found = std::lower_bound(\n"
      << "      std::begin(nearest_texts), std::end(nearest_texts), character,\n"
      << "      [](const NearestText& entry, char32_t c) { return entry.character < c; });\n"
      << "  if (found == std::end(nearest_texts) || found->character != character)\n"
      << "    return std::nullopt;\n"
      << "  return found->codes;\n}\n\n}  // namespace drillkit\n";
}

void generate(const char* out_file) {
  const Nearest nearest;
  std::map<char32_t, std::string> table;
  for (const Block& block : letter_blocks)
    for (char32_t c = block.first; c <= block.last; ++c) {
      if (nearest.has(c) || !u_isalpha(static_cast<UChar32>(c))) continue;
      if (std::string codes = nearest.of(c); !codes.empty()) table.emplace(c, std::move(codes));
    }
  for (char32_t c = punctuation.first; c <= punctuation.last; ++c)
    if (std::string codes = nearest.of(c); !codes.empty()) table.emplace(c, std::move(codes));
  for (char32_t c = combining_accents.first; c <= combining_accents.last; ++c)
    table.emplace(c, std::string{});
  generated_source::write_file(out_file, [&](std::ostream& out) { write_source(table, out); });
}

}  // namespace
}  // namespace nearest_letters

int main(int argc, char** argv) {
  return generated_source::run_generator(
      "nearest_letters", "OUT.cpp", argc, argv, 1,
      [](char** arguments) { nearest_letters::generate(arguments[0]); });
}
