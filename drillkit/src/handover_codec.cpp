// The HandOver file's bytes: a magic, the format version, then every field with its
// length (layout in docs/handover-format.md). Decoding checks each length against the
// field's room before it uses it.

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "drillkit/handover_file.h"

namespace drillkit {
namespace {

// The line-end bytes are there to be damaged: a copy that converts line ends changes them, and the
// decoder then refuses the file at once.
constexpr std::string_view magic{"DKHO\r\n\x1a\n", 8};
// The decoder takes exactly this version, so a change in the order or form of the fields needs a
// new number.
constexpr std::uint16_t format_version = 1;

std::string room_text(std::string_view field, std::size_t count, std::size_t room,
                      std::string_view unit) {
  return std::string(field) + ": " + std::to_string(count) + " " + std::string(unit) +
         ", room for " + std::to_string(room);
}

// Words the picture's own size (its first two words) needs, the size words included.
std::size_t words_needed(const StoredPicture& picture, std::size_t used) {
  // Only the used words are passed on, so the size is judged from what is stored and not from the
  // rest of the room.
  const std::span<const std::int16_t> words(picture.data(), used);
  return static_cast<std::size_t>(picture_word_count(picture_size(words)));
}

std::string too_big_picture_text(std::string_view field, std::size_t needed, std::size_t room) {
  return std::string(field) + ": the picture's size needs " + std::to_string(needed) +
         " words, room for " + std::to_string(room);
}

// Appends each field to one string in the order of the calls. A value too big for its room throws
// std::length_error before any of that value is added; the half-built string goes away with the
// encoder.
class Encoder {
 public:
  void number(std::uint16_t value) {
    // Low byte first on every machine: 300 (0x012C) is stored as 2C 01.
    bytes_ += static_cast<char>(value & 0xff);
    bytes_ += static_cast<char>(value >> 8);
  }
  void word(std::int16_t value) { number(static_cast<std::uint16_t>(value)); }
  void raw(std::string_view bytes) { bytes_ += bytes; }

  void text(std::string_view field, std::string_view value) {
    // Checked before the cast below, which keeps only the low 16 bits: a length of 65537 would be
    // stored as 1.
    if (value.size() > handover_text_room)
      throw std::length_error(room_text(field, value.size(), handover_text_room, "bytes"));
    number(static_cast<std::uint16_t>(value.size()));
    bytes_ += value;
  }

  template <std::size_t N>
  void texts(std::string_view field, const std::array<std::string, N>& list) {
    // Entry 0 is stored too, even if empty, so that indexes stay the same after decoding.
    number(static_cast<std::uint16_t>(N));
    for (std::size_t i = 0; i < N; ++i)
      text(std::string(field) + " entry " + std::to_string(i), list[i]);
  }

  // Only the words up to the last non-zero one: the rest of the room is zeros.
  void picture(std::string_view field, const StoredPicture& picture, std::size_t room) {
    // The words 2, 3, 7, 0, 0 are stored as a count of 3 and three words; a picture of zeros as a
    // count of 0 alone.
    std::size_t used = picture.size();
    while (used > 0 && picture[used - 1] == 0) --used;
    if (used > room) throw std::length_error(room_text(field, used, room, "words"));
    // The trimmed length may fit while the size in the first words claims more than the room,
    // which would send a reader of the picture past its end.
    const std::size_t needed = words_needed(picture, used);
    if (needed > room) throw std::length_error(too_big_picture_text(field, needed, room));
    number(static_cast<std::uint16_t>(used));
    for (std::size_t i = 0; i < used; ++i) word(picture[i]);
  }

  void scores(const ScoreTable& table) {
    // The three dimensions go first, so that a decoder built with another table shape can tell.
    number(score_programs);
    number(score_levels);
    number(score_items);
    for (const auto& program : table)
      for (const auto& level : program)
        for (std::int16_t item : level) word(item);
  }

  // Moves the string out, so this is the last call on an encoder.
  std::string take() { return std::move(bytes_); }

 private:
  std::string bytes_;
};

// Reads the fields in order; the first fault stops it and is kept in `error`.
class Decoder {
 public:
  // Keeps a view only: the bytes must outlive the decoder.
  explicit Decoder(std::string_view bytes) : bytes_(bytes) {}

  bool header() {
    if (bytes_.substr(0, magic.size()) != magic) {
      // A file that ends inside the magic is called truncated, and so is an empty one, as the
      // magic starts with the empty text.
      error = bytes_.size() < magic.size() && magic.starts_with(bytes_)
                  ? "truncated in the magic bytes"
                  : "not a hand-over record (wrong magic bytes)";
      return false;
    }
    at_ = magic.size();
    std::uint16_t version = 0;
    if (!number("the format version", version)) return false;
    if (version != format_version) {
      error = "format version " + std::to_string(version) + ", this program reads version " +
              std::to_string(format_version);
      return false;
    }
    return true;
  }

  bool text(std::string_view field, std::string& value) {
    std::uint16_t length = 0;
    if (!number(field, length)) return false;
    // The field's room comes first, then the bytes left in the file, so a wild length is reported
    // as too long and not as a truncated file.
    if (length > handover_text_room) {
      error = room_text(field, length, handover_text_room, "bytes");
      return false;
    }
    if (!need(field, length)) return false;
    value.assign(bytes_.substr(at_, length));
    at_ += length;
    return true;
  }

  // A name goes on into the class file and the teacher's listing: a control byte in it
  // (codes below 32, and 127) makes the record damaged.
  bool name(std::string_view field, std::string& value) {
    // The cast in the test keeps bytes from 128 up out of the control range, so the two bytes of a
    // UTF-8 "é" pass.
    if (!text(field, value)) return false;
    const auto control = std::find_if(value.begin(), value.end(), [](char c) {
      return static_cast<unsigned char>(c) < 32 || c == 127;
    });
    if (control == value.end()) return true;
    error = std::string(field) + ": a control byte (code " +
            std::to_string(static_cast<unsigned char>(*control)) + ") in the name";
    return false;
  }

  template <std::size_t N>
  bool texts(std::string_view field, std::array<std::string, N>& list) {
    std::uint16_t count = 0;
    if (!number(field, count)) return false;
    // Fewer entries than N are accepted; the others keep what the list held, which in
    // decode_handover is a fresh record's default.
    if (count > N) {
      error = room_text(field, count, N, "entries");
      return false;
    }
    for (std::size_t i = 0; i < count; ++i)
      if (!text(std::string(field) + " entry " + std::to_string(i), list[i])) return false;
    return true;
  }

  bool picture(std::string_view field, StoredPicture& picture, std::size_t room) {
    std::uint16_t used = 0;
    if (!number(field, used)) return false;
    if (used > room) {
      error = room_text(field, used, room, "words");
      return false;
    }
    // Widened before doubling and checked once for all words, as take_word can't report a
    // shortage.
    if (!need(field, std::size_t{used} * 2)) return false;
    // Brings back the zeros that the encoder trimmed, so the picture always has its full room.
    picture.assign(room, 0);
    for (std::size_t i = 0; i < used; ++i) picture[i] = take_word();
    // Can only be tested now, as the size stands in the picture's own first words.
    const std::size_t needed = words_needed(picture, used);
    if (needed > room) {
      error = too_big_picture_text(field, needed, room);
      return false;
    }
    return true;
  }

  bool scores(ScoreTable& table) {
    std::uint16_t programs = 0, levels = 0, items = 0;
    if (!number("score_table", programs) || !number("score_table", levels) ||
        !number("score_table", items))
      return false;
    // Unlike the text lists, the shape must match exactly: with other dimensions the words would
    // land in the wrong cells.
    if (programs != score_programs || levels != score_levels || items != score_items) {
      error = "score_table: " + std::to_string(programs) + " x " + std::to_string(levels) + " x " +
              std::to_string(items) + ", expected " + std::to_string(score_programs) + " x " +
              std::to_string(score_levels) + " x " + std::to_string(score_items);
      return false;
    }
    // One check covers every take_word below, at two bytes an item.
    if (!need("score_table", std::size_t{2} * score_programs * score_levels * score_items))
      return false;
    for (auto& program : table)
      for (auto& level : program)
        for (std::int16_t& item : level) item = take_word();
    return true;
  }

  bool end() {
    // Leftover bytes mean that the fields were not laid out as this decoder reads them, so the
    // record is refused.
    if (at_ == bytes_.size()) return true;
    error = std::to_string(bytes_.size() - at_) + " bytes of trailing data after the record";
    return false;
  }

  std::string error;

 private:
  bool need(std::string_view field, std::size_t count) {
    // at_ moves on only past bytes known to be there, so the subtraction can't wrap below zero.
    // Adding count to at_ is left until after the check.
    if (bytes_.size() - at_ >= count) return true;
    error = "truncated in " + std::string(field) + " (the file ends at byte " +
            std::to_string(bytes_.size()) + ")";
    return false;
  }
  bool number(std::string_view field, std::uint16_t& value) {
    if (!need(field, 2)) return false;
    // The casts stop a byte of 128 or more from spreading its sign into the high bits. 2C 01 gives
    // 0x2C | 0x01 << 8, which is 300.
    value = static_cast<std::uint16_t>(static_cast<unsigned char>(bytes_[at_]) |
                                       static_cast<unsigned char>(bytes_[at_ + 1]) << 8);
    at_ += 2;
    return true;
  }
  std::int16_t take_word() {
    std::uint16_t value = 0;
    number("", value);  // the caller has checked the room
    return static_cast<std::int16_t>(value);
  }

  std::string_view bytes_;
  std::size_t at_ = 0;
};

}  // namespace

// The size of a record with every text and picture at its full room; read_handover refuses
// anything longer. Each text and picture has a 2-byte length, and each list a 2-byte count. The
// figures 10, 10, 7 and 5 are the entries of the four lists in encoding order, so they must follow
// the array sizes in HandOver, or a full record could be written and then not read back.
std::size_t max_handover_file_size() {
  constexpr std::size_t text = 2 + handover_text_room;
  constexpr std::size_t texts = 2 * text + 4 * 2 + (10 + 10 + 7 + 5) * text;
  constexpr std::size_t pictures = 4 * 2 + 2 * (frame_picture_room + prompt_picture_room +
                                                title_picture_room + results_picture_room);
  constexpr std::size_t scores = 3 * 2 + 2 * score_programs * score_levels * score_items;
  return magic.size() + 2 + texts + pictures + scores;
}

// The order of these calls is the file's layout, and decode_handover must make its calls in the
// same order. Throws std::length_error if a field exceeds its room.
std::string encode_handover(const HandOver& record) {
  Encoder out;
  out.raw(magic);
  out.number(format_version);
  out.text("first_name", record.first_name);
  out.text("last_name", record.last_name);
  out.texts("option_names", record.option_names);
  out.texts("choice_labels", record.choice_labels);
  out.texts("praise_words", record.praise_words);
  out.texts("next_step_names", record.next_step_names);
  out.picture("frame_picture", record.frame_picture, frame_picture_room);
  out.picture("prompt_picture", record.prompt_picture, prompt_picture_room);
  out.picture("title_picture", record.title_picture, title_picture_room);
  out.picture("results_picture", record.results_picture, results_picture_room);
  out.scores(record.score_table);
  return out.take();
}

// Decodes into a record of its own and moves it over only at the end, so the caller's record is
// unchanged on failure. The && chain stops at the first fault, which keeps a later call from
// reading at a wrong place or replacing the message.
bool decode_handover(std::string_view bytes, HandOver& record, std::string& error) {
  Decoder in(bytes);
  HandOver decoded;
  const bool ok = in.header() && in.name("first_name", decoded.first_name) &&
                  in.name("last_name", decoded.last_name) &&
                  in.texts("option_names", decoded.option_names) &&
                  in.texts("choice_labels", decoded.choice_labels) &&
                  in.texts("praise_words", decoded.praise_words) &&
                  in.texts("next_step_names", decoded.next_step_names) &&
                  in.picture("frame_picture", decoded.frame_picture, frame_picture_room) &&
                  in.picture("prompt_picture", decoded.prompt_picture, prompt_picture_room) &&
                  in.picture("title_picture", decoded.title_picture, title_picture_room) &&
                  in.picture("results_picture", decoded.results_picture, results_picture_room) &&
                  in.scores(decoded.score_table) && in.end();
  if (!ok) {
    error = in.error;
    return false;
  }
  record = std::move(decoded);
  return true;
}

}  // namespace drillkit
