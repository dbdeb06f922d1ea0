#pragma once
// The HandOver file (format in docs/handover-format.md) and its JSON view.

#include <filesystem>
#include <string>
#include <string_view>

#include "drillkit/handover.h"

namespace drillkit {

// Room, in bytes, of every text field in the file.
inline constexpr std::size_t handover_text_room = 255;
// The longest file a record can give; anything longer is not a record.
std::size_t max_handover_file_size();

// Reads a record; on any fault returns false and says what is wrong in `error`.
bool read_handover(const std::filesystem::path& file, HandOver& record, std::string& error);
// Writes the record so that a crash mid-write leaves the old file whole (temporary file,
// sync, rename). When the folder has no room for the temporary copy, the record is written
// over the old one in place instead (write_file_in_place): that needs no room beyond what the
// file holds and the room kept for it, and only a crash in the middle of it could leave a
// record that is not whole (which a reader refuses). Returns false with the reason in `error`.
bool write_handover(const std::filesystem::path& file, const HandOver& record, std::string& error);
// The encoded bytes, and their decoding (used by the file routines and the tests).
// Throws std::length_error when a field is beyond its room (a text longer than
// handover_text_room, a picture larger than its room).
std::string encode_handover(const HandOver& record);
bool decode_handover(std::string_view bytes, HandOver& record, std::string& error);
// One JSON object with the fields under their own names, texts in UTF-8.
std::string handover_json(const HandOver& record);

}  // namespace drillkit
