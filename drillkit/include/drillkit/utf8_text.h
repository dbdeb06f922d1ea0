#pragma once
// Texts from outside (typed text, names and keys on the command line) are UTF-8; the screen
// and the record hold code page 437.

#include <optional>
#include <string>
#include <string_view>

namespace drillkit {

enum class Unmapped { question_mark, dropped };

// Each printable character that code page 437 has becomes its code; a letter it lacks becomes
// its nearest letter that it has, as ICU's transliteration gives it ("Petrović" is "Petrovic",
// "Łucja" is "Lucja"), so that nothing typed disappears; any other character, and a broken
// sequence, becomes "?" or is dropped.
std::string utf8_to_cp437(std::string_view text, Unmapped unmapped = Unmapped::question_mark);
// Why a name from outside cannot be taken: "is not valid UTF-8", "has a control character";
// empty when it can. Names go on into the class file and the teacher's listing, where
// neither a broken sequence nor a control character belongs.
std::string_view name_fault(std::string_view text);
// The length of the UTF-8 character that starts with this byte (1 for a stray byte).
std::size_t utf8_length(unsigned char lead);
// Where the first character that is not valid UTF-8 starts, or nothing when all of it is.
std::optional<std::size_t> invalid_utf8_at(std::string_view text);

}  // namespace drillkit
