/*
 * Checks how a hand-over record is turned into bytes, kept in a file and shown as JSON.
 * sample_record fills the fields with values that are hard to carry, and the round-trip, file and
 * JSON tests compare with it. Layout builds the bytes without the encoder, so a mistake made alike
 * in encoding and decoding still shows. The damage cases each spoil one Layout and expect an error
 * that leaves the caller's record alone. The file tests work in scratch folders and also check
 * what a failed write leaves behind.
 */
#include "drillkit/handover_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <nlohmann/json.hpp>

#include "drillkit_testing/files.h"
#include "drillkit_testing/scratch_folder.h"
#include "file_test_support.h"

namespace drillkit {
namespace {

using drillkit_testing::read_file;
using drillkit_testing::ScratchFolder;
using drillkit_testing::write_file;
using testing::folder_entries;
using testing::run_in_child;

// A picture whose own size is small but whose every word of the room is set, so a round
// trip checks each word, negative ones included.
StoredPicture full_picture(std::size_t room, int seed) {
  StoredPicture picture(room);
  // The first word is the width in bits, at two bits a pixel, and the second is the height. 16
  // bits by 4 rows take 4 words, 6 with the two size words, so the rest of the room lies beyond
  // the picture.
  picture[0] = 16;  // 8 pixels wide
  picture[1] = 4;
  // The products outgrow 16 bits and the cast wraps them, which gives the negative words: with
  // seed 1, word 5 is 39596 and is stored as -25940.
  for (std::size_t i = 2; i < room; ++i)
    picture[i] = static_cast<std::int16_t>(static_cast<int>(i) * 7919 + seed);
  // Zeros at the end are not kept in the file, so a non-zero last word makes the encoder write the
  // whole room.
  picture[room - 1] = -1;
  return picture;
}

HandOver sample_record() {
  HandOver record;
  // Bytes above 127 are negative where char is signed, so a check for control bytes that compared
  // plain chars would wrongly refuse these names.
  record.first_name = "Ren\x82";            // René
  record.last_name = "M\x81ller-\xe1\xdb";  // Müller-ß█
  for (std::size_t i = 0; i < record.option_names.size(); ++i)
    record.option_names[i] = "Option " + std::to_string(i) + " \x9c";
  for (std::size_t i = 0; i < record.choice_labels.size(); ++i)
    record.choice_labels[i] = std::string(1, static_cast<char>('A' + i));
  for (std::size_t i = 0; i < record.praise_words.size(); ++i)
    record.praise_words[i] = "Great" + std::string(i, '!');
  for (std::size_t i = 0; i < record.next_step_names.size(); ++i)
    record.next_step_names[i] = "Step " + std::to_string(i);
  // Exactly as long as a text may be, to test the limit from the inside; the damage cases go one
  // byte past it.
  record.praise_words[6] = std::string(handover_text_room, '\xfe');
  record.frame_picture = full_picture(frame_picture_room, 1);
  record.prompt_picture = full_picture(prompt_picture_room, 2);
  record.title_picture = full_picture(title_picture_room, 3);
  // Zeros after the picture's words: the file keeps only the words up to the last non-zero.
  record.results_picture.assign(results_picture_room, 0);
  // Word 99 is the last one that is not zero, so 100 words go into the file and the decoder has to
  // restore the zeros after them.
  for (std::size_t i = 0; i < 100; ++i) record.results_picture[i] = static_cast<std::int16_t>(i);
  record.results_picture[0] = 40;
  record.results_picture[1] = 10;
  for (int p = 0; p < score_programs; ++p)
    for (int l = 0; l < score_levels; ++l)
      for (int i = 0; i < score_items; ++i)
        record.score_table[p][l][i] = static_cast<std::int16_t>(p * 1000 - l * 100 + i - 2500);
  return record;
}

TEST(HandOverCodec, RoundTripKeepsEveryField) {
  const HandOver record = sample_record();
  HandOver decoded;
  std::string error;
  ASSERT_TRUE(decode_handover(encode_handover(record), decoded, error)) << error;
  EXPECT_EQ(decoded, record);
  EXPECT_EQ(decoded.last_name, "M\x81ller-\xe1\xdb");
}

TEST(HandOverCodec, DecodedPicturesFillTheirRoom) {
  HandOver record;
  // The decoded record is not equal to this one, since decoding fills the picture up with zeros.
  // That is why the expected picture is built by hand.
  record.title_picture = {8, 2, 0x1234};  // shorter than its room
  HandOver decoded;
  std::string error;
  ASSERT_TRUE(decode_handover(encode_handover(record), decoded, error)) << error;
  StoredPicture expected(title_picture_room, 0);
  expected[0] = 8;
  expected[1] = 2;
  expected[2] = 0x1234;
  EXPECT_EQ(decoded.title_picture, expected);
  EXPECT_EQ(decoded.frame_picture, StoredPicture(frame_picture_room, 0));
}

// The file written out by hand from the documented layout, one field at a time, so that
// a case can change one of them.
struct Layout {
  // CR LF, a control byte and a lone LF reveal a copy that changed line ends: turning CR LF into
  // LF leaves 7 bytes, which no longer match.
  std::string magic{"DKHO\r\n\x1a\n", 8};
  std::uint16_t version = 1;
  std::string first_name = "Ann";
  std::string last_name = "Lee";
  // Shorter than the room of 10, which the decoder accepts; the entries not given come out empty.
  std::vector<std::string> option_names{"", "Show me", "Help me", "Test me"};
  std::vector<std::string> choice_labels{"", "1", "2"};
  std::vector<std::string> praise_words{};
  std::vector<std::string> next_step_names{"", "Again"};
  std::vector<std::int16_t> frame_picture{};
  // 16 bits by 2 rows need 2 words after the size, but only one is given. The missing one is a
  // zero that was left off the end.
  std::vector<std::int16_t> prompt_picture{16, 2, -2};
  std::vector<std::int16_t> title_picture{};
  std::vector<std::int16_t> results_picture{};
  std::array<std::uint16_t, 3> score_shape{5, 6, 6};
  std::int16_t first_score = 0;
  std::string trailing;

  std::string bytes() const {
    std::string out = magic;
    // Two bytes, low byte first, negative values in two's complement: 640 becomes 80 02 and -7
    // becomes f9 ff in hexadecimal.
    auto number = [&](int value) {
      out += static_cast<char>(value & 0xff);
      out += static_cast<char>((value >> 8) & 0xff);
    };
    // The length comes first and no end mark follows, so "Ann" is 03 00 and then its three
    // letters.
    auto text = [&](const std::string& value) {
      number(static_cast<int>(value.size()));
      out += value;
    };
    auto texts = [&](const std::vector<std::string>& list) {
      number(static_cast<int>(list.size()));
      for (const auto& value : list) text(value);
    };
    auto picture = [&](const std::vector<std::int16_t>& words) {
      number(static_cast<int>(words.size()));
      for (std::int16_t word : words) number(word);
    };
    // The fields carry no names or tags in the file, so this order is part of the format and has
    // to match the decoder's.
    number(version);
    text(first_name);
    text(last_name);
    texts(option_names);
    texts(choice_labels);
    texts(praise_words);
    texts(next_step_names);
    picture(frame_picture);
    picture(prompt_picture);
    picture(title_picture);
    picture(results_picture);
    for (std::uint16_t size : score_shape) number(size);
    number(first_score);
    // Starts at 1 because first_score is already written. The count follows score_shape, so a
    // changed shape of 5 x 6 x 7 comes with its 210 scores and the shape itself is the only fault.
    for (int i = 1; i < score_shape[0] * score_shape[1] * score_shape[2]; ++i) number(0);
    return out + trailing;
  }
};

TEST(HandOverCodec, DecodesTheDocumentedLayout) {
  Layout layout;
  layout.first_score = -7;
  HandOver decoded;
  std::string error;
  ASSERT_TRUE(decode_handover(layout.bytes(), decoded, error)) << error;
  EXPECT_EQ(decoded.first_name, "Ann");
  EXPECT_EQ(decoded.option_names[3], "Test me");
  EXPECT_EQ(decoded.option_names[9], "");
  EXPECT_EQ(decoded.choice_labels[2], "2");
  EXPECT_EQ(decoded.next_step_names[1], "Again");
  // The file gives three words, and decoding widens them to the whole room.
  EXPECT_EQ(decoded.prompt_picture.size(), prompt_picture_room);
  EXPECT_EQ(decoded.prompt_picture[2], -2);
  EXPECT_EQ(decoded.score_table[0][0][0], -7);
}

TEST(HandOverCodec, EncodesTheDocumentedLayout) {
  HandOver record;
  record.first_name = "Ann";
  record.last_name = "Lee";
  record.option_names = {"", "Show me", "Help me", "Test me"};
  record.choice_labels = {"", "1", "2"};
  record.next_step_names = {"", "Again"};
  // A new record's pictures already have their whole room, filled with zeros, so words can be set
  // by index. The encoder drops the zeros that stay at the end, which gives the three words of
  // Layout.
  record.prompt_picture[0] = 16;
  record.prompt_picture[1] = 2;
  record.prompt_picture[2] = -2;
  Layout layout;
  // The encoder writes each list with its whole room, empty entries included, so the shorter lists
  // of Layout are filled up before the bytes are compared.
  layout.option_names.resize(10);
  layout.choice_labels.resize(10);
  layout.praise_words.resize(7);
  layout.next_step_names.resize(5);
  EXPECT_EQ(encode_handover(record), layout.bytes());
}

struct DamagedCase {
  const char* name;
  // A plain function pointer is enough, as the lambdas in the table capture nothing.
  void (*damage)(Layout&);
  // Only a part of the message has to match, so a case can leave out what it does not fix.
  const char* error;
};

const DamagedCase damaged_cases[] = {
    {"wrong magic", [](Layout& l) { l.magic[0] = 'X'; }, "wrong magic"},
    {"line ends changed", [](Layout& l) { l.magic = std::string("DKHO\n\x1a\n", 7); },
     "wrong magic"},
    {"wrong version", [](Layout& l) { l.version = 2; }, "format version 2"},
    {"text too long", [](Layout& l) { l.last_name.assign(256, 'a'); },
     "last_name: 256 bytes, room for 255"},
    {"escape in a first name", [](Layout& l) { l.first_name = "An\x1bn"; },
     "first_name: a control byte (code 27) in the name"},
    {"line end in a last name", [](Layout& l) { l.last_name = "Lee\n"; },
     "last_name: a control byte (code 10) in the name"},
    {"delete in a last name", [](Layout& l) { l.last_name = "\x7fLee"; },
     "last_name: a control byte (code 127) in the name"},
    {"more entries than room", [](Layout& l) { l.option_names.resize(11); },
     "option_names: 11 entries, room for 10"},
    {"entry too long",
     [](Layout& l) {
       // Entries are counted from 0 in the message, so the long text after the empty one is entry
       // 1.
       l.praise_words = {"", std::string(300, 'x')};
     },
     "praise_words entry 1: 300 bytes, room for 255"},
    {"more words than room", [](Layout& l) { l.prompt_picture.assign(702, 1); },
     "prompt_picture: 702 words, room for 701"},
    {"picture larger than its room",
     [](Layout& l) {
       // 640 bits by 200 rows are 128000 bits, or 8000 words, and the two size words make 8002.
       // Just two words are stored, so the size has to be checked apart from the number of words.
       l.title_picture = {640, 200};
     },  // 320 x 200 needs 8002 words
     "title_picture: the picture's size needs 8002 words, room for 1201"},
    {"largest size words",
     [](Layout& l) {
       // The largest values a signed word can hold. Their product is 1073676289, which must not be
       // cut to 16 bits, or the picture could seem to fit.
       l.frame_picture = {32767, 32767, 5};
     },
     "frame_picture: the picture's size needs"},
    {"score table of another shape",
     [](Layout& l) {
       l.score_shape = {5, 6, 7};
     },
     "score_table: 5 x 6 x 7, expected 5 x 6 x 6"},
    {"trailing garbage", [](Layout& l) { l.trailing = "x"; },
     "1 bytes of trailing data after the record"},
};

TEST(HandOverCodec, DamagedFilesGiveAOneLineError) {
  for (const DamagedCase& c : damaged_cases) {
    SCOPED_TRACE(c.name);
    Layout layout;
    c.damage(layout);
    // Starts out filled, so that a decoder that wrote some fields before it met the fault would be
    // caught by the comparison at the end.
    HandOver record = sample_record();
    std::string error;
    EXPECT_FALSE(decode_handover(layout.bytes(), record, error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
    EXPECT_EQ(record, sample_record()) << "a failed decode changed the record";
  }
}

TEST(HandOverCodec, EveryTruncationIsAnError) {
  const std::string bytes = encode_handover(sample_record());
  // Stops one byte short of the whole, the only length that is valid. The empty prefix has to be
  // reported as truncated too, and not as wrong magic.
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    HandOver record;
    std::string error;
    ASSERT_FALSE(decode_handover(std::string_view(bytes).substr(0, length), record, error))
        << "prefix of " << length << " bytes";
    ASSERT_NE(error.find("truncated"), std::string::npos) << length << ": " << error;
  }
}

TEST(HandOverCodec, RefusesToEncodeFieldsBeyondTheirRoom) {
  HandOver long_text;
  long_text.option_names[2].assign(handover_text_room + 1, 'x');
  EXPECT_THROW(encode_handover(long_text), std::length_error);
  HandOver long_picture;
  long_picture.prompt_picture.assign(prompt_picture_room + 1, 1);
  EXPECT_THROW(encode_handover(long_picture), std::length_error);
  HandOver big_picture;
  // The vector keeps its proper length here and only the size words ask for too much, 8002 words.
  // The encoder has to refuse what the decoder would not read back.
  big_picture.title_picture[0] = 640;
  big_picture.title_picture[1] = 200;
  EXPECT_THROW(encode_handover(big_picture), std::length_error);
}

TEST(HandOverFile, WriteThenReadGivesTheRecord) {
  ScratchFolder folder;
  const auto file = folder / "record.bin";
  // The write has to replace a file that is already there, and the result has to have mode 0600
  // whatever the older file had.
  write_file(file, "an older record");
  std::string error;
  ASSERT_TRUE(write_handover(file, sample_record(), error)) << error;
  HandOver read;
  ASSERT_TRUE(read_handover(file, read, error)) << error;
  EXPECT_EQ(read, sample_record());
  // A temporary file left in the folder would appear in this list.
  EXPECT_EQ(folder_entries(folder.path()), std::vector<std::string>{"record.bin"});
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(HandOverFile, WriteInTheCurrentFolder) {
  ScratchFolder folder;
  const auto before = std::filesystem::current_path();
  std::filesystem::current_path(folder.path());
  std::string error;
  // A bare name has an empty parent path, yet the temporary file still has to be made in the
  // current folder.
  const bool written = write_handover("record.bin", sample_record(), error);
  // The current folder belongs to the whole process. It is put back before the ASSERT, which
  // leaves the test at once on failure and would keep the later tests in the scratch folder.
  std::filesystem::current_path(before);
  ASSERT_TRUE(written) << error;
  HandOver read;
  ASSERT_TRUE(read_handover(folder / "record.bin", read, error)) << error;
  EXPECT_EQ(read, sample_record());
}

TEST(HandOverFile, FailedRenameLeavesTheTargetAndNoTemporary) {
  ScratchFolder folder;
  const auto target = folder / "record.bin";
  std::filesystem::create_directory(target);  // rename cannot replace a folder
  write_file(target / "inside", "kept");
  std::string error;
  EXPECT_FALSE(write_handover(target, sample_record(), error));
  // This message belongs to the last step, when the temporary file has been written and only the
  // rename fails, so the temporary has to be removed as well.
  EXPECT_NE(error.find("record.bin: cannot replace"), std::string::npos) << error;
  EXPECT_EQ(read_file(target / "inside"), "kept");
  EXPECT_EQ(folder_entries(folder.path()), std::vector<std::string>{"record.bin"});
}

TEST(HandOverFile, WriteCutShortLeavesTheOldFileWhole) {
  ScratchFolder folder;
  const auto file = folder / "record.bin";
  HandOver old_record;
  old_record.first_name = "Old";
  std::string error;
  ASSERT_TRUE(write_handover(file, old_record, error)) << error;
  const std::string old_bytes = read_file(file);
  // A file size limit below the record's size makes the write fail part way, as a full
  // disk would.
  const int status = run_in_child([&] {
    // By default this signal ends the process. When it is ignored, the write past the limit
    // returns an error that write_handover can report.
    std::signal(SIGXFSZ, SIG_IGN);
    // Sets the soft and the hard limit to 1000 bytes. An ordinary process cannot raise its hard
    // limit again, so this is done in a child and the test program keeps its own limits.
    const rlimit limit{1000, 1000};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 9;
    std::string child_error;
    if (write_handover(file, sample_record(), child_error)) return 1;
    // The exit status tells the parent what happened: 0 is the expected error, 1 a write that
    // succeeded, 2 another message and 9 a limit that could not be set.
    return child_error.find("cannot write") != std::string::npos ? 0 : 2;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(read_file(file), old_bytes);
  EXPECT_EQ(folder_entries(folder.path()), std::vector<std::string>{"record.bin"});
}

TEST(HandOverFile, UnwritableFolderIsAnError) {
  ScratchFolder folder;
  std::string error;
  EXPECT_FALSE(write_handover(folder / "missing" / "record.bin", sample_record(), error));
  // The temporary file goes into the target's own folder, so a missing folder is noticed there
  // first, and the folder is not created.
  EXPECT_NE(error.find("cannot create a temporary file"), std::string::npos) << error;
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST(HandOverFile, ReadFaultsNameTheFile) {
  ScratchFolder folder;
  write_file(folder / "short.bin", encode_handover(sample_record()).substr(0, 500));
  // One byte over the longest record. The zeros would fail as wrong magic too, so the expected
  // message shows that the length is checked first.
  write_file(folder / "long.bin", std::string(max_handover_file_size() + 1, '\0'));
  // Opening a folder for reading succeeds on POSIX systems, so the kind of file needs a check of
  // its own.
  std::filesystem::create_directory(folder / "folder.bin");
  const std::pair<const char*, const char*> cases[] = {
      {"missing.bin", "missing.bin: cannot open: No such file or directory"},
      {"short.bin", "short.bin: truncated in"},
      {"long.bin", "long.bin: too long for a hand-over record"},
      {"folder.bin", "folder.bin: not a regular file"},
  };
  for (const auto& [name, expected] : cases) {
    HandOver record;
    std::string error;
    EXPECT_FALSE(read_handover(folder / name, record, error)) << name;
    EXPECT_NE(error.find(expected), std::string::npos) << error;
  }
}

TEST(HandOverJson, FieldsUnderTheirNamesWithWholeRooms) {
  const HandOver record = sample_record();
  const auto json = nlohmann::json::parse(handover_json(record));
  ASSERT_TRUE(json.is_object());
  // Two names, four lists, four pictures and the score table.
  EXPECT_EQ(json.size(), 11u);
  // The record holds code page 437 bytes and JSON needs Unicode, so 0x82 has to come out as U+00E9
  // and 0xdb as U+2588.
  EXPECT_EQ(json.at("first_name"), "Ren\u00e9");
  EXPECT_EQ(json.at("last_name"), "M\u00fcller-\u00df\u2588");
  const std::pair<const char*, std::size_t> lists[] = {
      {"option_names", 10}, {"choice_labels", 10}, {"praise_words", 7}, {"next_step_names", 5}};
  for (const auto& [name, size] : lists) {
    ASSERT_TRUE(json.at(name).is_array()) << name;
    EXPECT_EQ(json.at(name).size(), size) << name;
  }
  EXPECT_EQ(json.at("option_names")[0], "Option 0 \u00a3");
  EXPECT_EQ(json.at("praise_words")[2], "Great!!");
  const std::pair<const char*, std::size_t> pictures[] = {
      {"frame_picture", frame_picture_room},
      {"prompt_picture", prompt_picture_room},
      {"title_picture", title_picture_room},
      {"results_picture", results_picture_room}};
  for (const auto& [name, room] : pictures) EXPECT_EQ(json.at(name).size(), room) << name;
  EXPECT_EQ(json.at("frame_picture").get<std::vector<std::int16_t>>(), record.frame_picture);
  // Word 100 is the first after those that were set, and it is shown although the file would leave
  // it off.
  EXPECT_EQ(json.at("results_picture")[100], 0);
  const auto& table = json.at("score_table");
  ASSERT_EQ(table.size(), 5u);
  for (const auto& program : table) {
    ASSERT_EQ(program.size(), 6u);
    for (const auto& level : program) EXPECT_EQ(level.size(), 6u);
  }
  // The indexes differ from one another, so swapped dimensions would show: the sample has 4000 -
  // 500 + 3 - 2500 = 1003 here and -2598 in the next cell.
  EXPECT_EQ(table[4][5][3], record.score_table[4][5][3]);
  EXPECT_EQ(table[0][1][2], record.score_table[0][1][2]);
}

TEST(HandOverJson, ShortPicturesAreShownWithTheirWholeRoom) {
  HandOver record;
  // Replaces the whole-room vector with one of two words; the JSON has to add the missing zeros
  // itself, as no decoding comes in between.
  record.prompt_picture = {8, 1};
  const auto json = nlohmann::json::parse(handover_json(record));
  EXPECT_EQ(json.at("prompt_picture").size(), prompt_picture_room);
  EXPECT_EQ(json.at("prompt_picture")[1], 1);
  EXPECT_EQ(json.at("first_name"), "");
}

}  // namespace
}  // namespace drillkit
