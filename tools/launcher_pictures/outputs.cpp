#include "outputs.h"

#include "word_lines.h"

namespace launcher_pictures {

std::string word_lists_source(const std::vector<NamedPicture>& pictures) {
  std::string text =
      "// The launcher's pictures as stored-picture words.\n"
      "// Made by tools/launcher_pictures (target update_launcher_pictures): do not edit.\n";
  for (const NamedPicture& picture : pictures) {
    text += "\nconstexpr std::int16_t launcher_" + std::string(picture.name) + "_words[] = {\n";
    text += artwork::word_lines(picture.words, {.indent = "    "});
    text += "};\n";
  }
  return text;
}

}  // namespace launcher_pictures
