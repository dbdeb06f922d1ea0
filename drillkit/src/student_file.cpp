// STUDENTS.DAT: one 54-byte text record per student, found by name. A record_result
// holds an advisory lock on the file from its search to its write, so two tutors
// recording at once neither append the same student twice nor undo each other's groups.
// The file lives in a class folder that every student can write, so it is opened only as a
// regular file, never through a link; and a new record is written whole or not at all.

#include "drillkit/student_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstring>
#include <iostream>

#include "drillkit/number_text.h"
#include "unix_file.h"

namespace drillkit {
namespace {

using unix_file::Descriptor;

constexpr std::size_t record_size = student_record_size;
constexpr std::size_t scores_offset = last_name_width + first_name_width;
constexpr std::size_t scores_width = record_size - scores_offset;
constexpr int program_count = 4, level_count = 2;
// Records are read 2048 at a time (108 KiB): few reads for a large file, and a block that
// stays in the processor's cache while its names are compared.
constexpr std::size_t records_per_block = 2048;

void report(const std::filesystem::path& file, std::string_view what, int error) {
  std::cerr << file.string() << ": " << what << ": " << unix_file::error_text(error) << '\n';
}

// Why the class file cannot be used, for a message after its name: "is a symbolic link; not
// written" (with `not_done` saying what is left undone) or "cannot open: <reason>".
std::string open_fault(const unix_file::RegularFile& opened, std::string_view not_done) {
  if (!opened.other_kind.empty())
    return "is " + std::string(opened.other_kind) + "; " + std::string(not_done);
  return "cannot open: " + unix_file::error_text(opened.error);
}

std::string_view without_trailing_blanks(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? text.substr(0, 0) : text.substr(0, end + 1);
}

// A name as it is compared: cut to its field, trailing blanks removed (leading ones stay).
std::string_view compared_name(std::string_view name, std::size_t width) {
  return without_trailing_blanks(name.substr(0, width));
}

std::string blank_filled(std::string_view text, std::size_t width) {
  std::string field(text.substr(0, width));
  field.resize(width, ' ');
  return field;
}

std::string_view stored_last_name(std::string_view record) {
  return compared_name(record.substr(0, last_name_width), last_name_width);
}
std::string_view stored_first_name(std::string_view record) {
  return compared_name(record.substr(last_name_width, first_name_width), first_name_width);
}

// The name fields a stored record of the student begins with: each name as it is compared,
// blank-filled to its field. A stored name without its trailing blanks equals the student's
// exactly when its field equals this, so the search compares the fields in place.
std::string name_fields(const HandOver& student) {
  return blank_filled(compared_name(student.last_name, last_name_width), last_name_width) +
         blank_filled(compared_name(student.first_name, first_name_width), first_name_width);
}

// The group of a program and level inside the 32 score characters.
std::size_t group_start(int program, int level) {
  return static_cast<std::size_t>(8 * (program - 1) + 4 * (level - 1));
}

// Two score characters read as a typed number is: digits as such, and a damaged pair
// (blanks, a sign, letters) the way that reading takes it.
int read_pair(std::string_view scores, std::size_t at) {
  return static_cast<int>(value_of_text(scores.substr(at, 2)));
}

// Items 1, 2 and 5 of the eight program and level slots from a record's scores.
void decode_scores(std::string_view scores, ScoreTable& table) {
  for (int program = 1; program <= program_count; ++program)
    for (int level = 1; level <= level_count; ++level) {
      auto& slot = table[program][level];
      const std::size_t at = group_start(program, level);
      slot[item_tries] = static_cast<std::int16_t>(read_pair(scores, at));
      slot[item_right] = static_cast<std::int16_t>(read_pair(scores, at + 2));
      slot[item_status] = score_status(slot[item_tries], slot[item_right]);
    }
}

// The last character of the decimal text of floor(v / 10), then that of v: v modulo 100
// in two digits.
void append_two_digits(std::string& scores, int value) {
  const int tens = value >= 0 ? value / 10 : -((-value + 9) / 10);
  scores += std::to_string(tens).back();
  scores += std::to_string(value).back();
}

std::string encode_scores(const ScoreTable& table) {
  std::string scores;
  for (int program = 1; program <= program_count; ++program)
    for (int level = 1; level <= level_count; ++level) {
      append_two_digits(scores, table[program][level][item_tries]);
      append_two_digits(scores, table[program][level][item_right]);
    }
  return scores;
}

struct FileLength {
  std::size_t whole_records = 0;
  std::size_t tail_bytes = 0;  // a torn last write: not a record
};

bool file_length(int fd, FileLength& length) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return false;
  const auto bytes = static_cast<std::uint64_t>(info.st_size);
  length = {static_cast<std::size_t>(bytes / record_size),
            static_cast<std::size_t>(bytes % record_size)};
  return true;
}

// Why a file of that length is no class file, for a message after its name; empty when it is.
std::string size_fault(const FileLength& length, std::string_view not_done) {
  if (length.whole_records <= student_record_limit) return {};
  return "holds " + std::to_string(length.whole_records) + " records, more than the " +
         std::to_string(student_record_limit) + " a class file may have; " + std::string(not_done);
}

// Reads the records from `first` (counted from 0) into `block`, at most a block of them and no
// further than `whole_records`; the count read (fewer when the file ended early), or -1 (errno
// set).
long read_records(int fd, std::size_t first, std::size_t whole_records, std::string& block) {
  const std::size_t count = std::min(records_per_block, whole_records - first);
  block.resize(count * record_size);
  const ssize_t got =
      unix_file::read_at(fd, block.data(), block.size(), static_cast<off_t>(first * record_size));
  if (got < 0) return -1;
  return static_cast<long>(static_cast<std::size_t>(got) / record_size);
}

struct Found {
  std::size_t record_number = 0;  // 0: the student has no record
  std::string scores;
};

bool find_student(int fd, std::size_t whole_records, const HandOver& student, Found& found) {
  const std::string key = name_fields(student);
  std::string block;
  for (std::size_t first = 0; first < whole_records; first += records_per_block) {
    const long count = read_records(fd, first, whole_records, block);
    if (count < 0) return false;
    const char* record = block.data();
    for (long i = 0; i < count; ++i, record += record_size)
      if (std::memcmp(record, key.data(), key.size()) == 0) {
        found = {first + static_cast<std::size_t>(i) + 1,
                 std::string(record + scores_offset, scores_width)};
        return true;
      }
    if (static_cast<std::size_t>(count) < std::min(records_per_block, whole_records - first))
      return true;  // the file ended early
  }
  return true;
}

void clear_slots(ScoreTable& table) {
  for (int program = 1; program <= program_count; ++program)
    for (int level = 1; level <= level_count; ++level) {
      auto& slot = table[program][level];
      slot[item_tries] = slot[item_right] = 0;
      slot[item_status] = status_not_tried;
    }
}

}  // namespace

std::string_view status_word(std::int16_t status) {
  switch (status) {
    case status_passed:
      return "passed";
    case status_tried:
      return "tried";
    default:
      return "not tried";
  }
}

bool enough_right_to_pass(int tries, double right) {
  return 5 * right >= 4 * tries;  // at least 80 % right
}

std::int16_t score_status(int tries, int right) {
  if (tries == 0) return status_not_tried;
  if (tries < 5) return status_tried;
  return enough_right_to_pass(tries, right) ? status_passed : status_tried;
}

std::string student_record(std::string_view last_name, std::string_view first_name,
                           const ScoreTable& table) {
  return blank_filled(last_name, last_name_width) + blank_filled(first_name, first_name_width) +
         encode_scores(table);
}

StudentEntry listed_student(int record_number, std::string_view record) {
  StudentEntry entry;
  entry.record_number = record_number;
  entry.last_name = stored_last_name(record);
  entry.first_name = stored_first_name(record);
  entry.scores = record.substr(scores_offset);
  entry.damaged = !std::all_of(entry.scores.begin(), entry.scores.end(),
                               [](char c) { return c >= '0' && c <= '9'; });
  for (std::size_t i = 0; i < entry.numbers.size(); ++i)
    entry.numbers[i] = read_pair(entry.scores, 2 * i);
  return entry;
}

void record_result(const std::filesystem::path& file, HandOver& record, int program_number,
                   int level, int tries, int right) {
  assert(program_number >= 1 && program_number <= program_count);
  assert(level >= 1 && level <= level_count);
  ScoreTable& table = record.score_table;
  auto put_run = [&] {
    table[program_number][level][item_tries] = static_cast<std::int16_t>(tries);
    table[program_number][level][item_right] = static_cast<std::int16_t>(right);
  };

  bool locked = false;
  const unix_file::RegularFile opened = unix_file::open_locked(
      file, O_RDWR | O_CREAT, [&](int fd) { locked = unix_file::lock_whole_file(fd, F_WRLCK); });
  if (!opened.fd) {
    std::cerr << file.string() << ": " << open_fault(opened, "not written") << '\n';
    put_run();
    return;
  }
  const Descriptor& fd = opened.fd;
  if (!locked) report(file, "cannot lock, recording without the lock", errno);

  FileLength length;
  if (!file_length(fd.get(), length)) {
    report(file, "cannot read", errno);
    put_run();
    return;
  }
  if (const std::string fault = size_fault(length, "not written"); !fault.empty()) {
    std::cerr << file.string() << ": " << fault << '\n';
    put_run();
    return;
  }
  Found found;
  if (!find_student(fd.get(), length.whole_records, record, found)) {
    report(file, "cannot read", errno);
    put_run();
    return;
  }
  if (found.record_number == 0 && length.whole_records == student_record_limit) {
    std::cerr << file.string() << ": holds " << student_record_limit
              << " records, as many as a class file may have; not written\n";
    put_run();
    return;
  }
  const bool appending = found.record_number == 0;
  if (appending) {
    // A new record goes after the whole records, over a torn tail if there is one.
    found = {length.whole_records + 1, std::string(scores_width, '0')};
  }
  decode_scores(found.scores, table);
  put_run();

  const std::string stored = student_record(record.last_name, record.first_name, table);
  const auto offset = static_cast<off_t>((found.record_number - 1) * record_size);
  const bool written = appending
                           ? unix_file::append_whole(fd.get(), stored, offset,
                                                     offset + static_cast<off_t>(length.tail_bytes))
                           : unix_file::write_at(fd.get(), stored, offset);
  if (!written) {
    report(file, "cannot write", errno);
    return;
  }
  if (::fsync(fd.get()) != 0) report(file, "cannot sync", errno);
}

void read_student_scores(const std::filesystem::path& file, HandOver& record) {
  clear_slots(record.score_table);
  const unix_file::RegularFile opened = unix_file::open_regular_file(file, O_RDONLY);
  if (!opened.fd) {
    const bool missing = opened.other_kind.empty() && opened.error == ENOENT;
    if (!missing)  // no file yet: nobody has scores
      std::cerr << file.string() << ": " << open_fault(opened, "not read") << '\n';
    return;
  }
  const Descriptor& fd = opened.fd;
  // A shared lock waits for a record_result that is writing; without locks, read anyway.
  unix_file::lock_whole_file(fd.get(), F_RDLCK);
  FileLength length;
  if (!file_length(fd.get(), length)) {
    report(file, "cannot read", errno);
    return;
  }
  if (const std::string fault = size_fault(length, "not read"); !fault.empty()) {
    std::cerr << file.string() << ": " << fault << '\n';
    return;
  }
  Found found;
  if (!find_student(fd.get(), length.whole_records, record, found)) {
    report(file, "cannot read", errno);
    return;
  }
  if (found.record_number != 0) decode_scores(found.scores, record.score_table);
}

bool list_students(const std::filesystem::path& file,
                   const std::function<void(const StudentFileShape&)>& shape,
                   const std::function<void(const StudentEntry&)>& take, std::string& error) {
  const unix_file::RegularFile opened = unix_file::open_regular_file(file, O_RDONLY);
  if (!opened.fd) {
    error = file.string() + ": " + open_fault(opened, "not read");
    return false;
  }
  const int fd = opened.fd.get();
  auto read_fault = [&] {
    error = file.string() + ": cannot read: " + unix_file::error_text(errno);
    return false;
  };
  unix_file::lock_whole_file(fd, F_RDLCK);
  FileLength length;
  const bool measured = file_length(fd, length);
  unix_file::unlock_whole_file(fd);
  if (!measured) return read_fault();
  if (const std::string fault = size_fault(length, "not read"); !fault.empty()) {
    error = file.string() + ": " + fault;
    return false;
  }
  shape({length.whole_records, static_cast<int>(length.tail_bytes)});
  std::string block;
  for (std::size_t first = 0; first < length.whole_records; first += records_per_block) {
    // A record_result writes under its write lock: the shared one keeps every record whole.
    unix_file::lock_whole_file(fd, F_RDLCK);
    const long count = read_records(fd, first, length.whole_records, block);
    unix_file::unlock_whole_file(fd);
    if (count < 0) return read_fault();
    for (long i = 0; i < count; ++i)
      take(listed_student(
          static_cast<int>(first + static_cast<std::size_t>(i) + 1),
          std::string_view(block).substr(static_cast<std::size_t>(i) * record_size, record_size)));
    if (static_cast<std::size_t>(count) < std::min(records_per_block, length.whole_records - first))
      break;  // the file became shorter meanwhile
  }
  return true;
}

std::optional<StudentListing> list_students(const std::filesystem::path& file, std::string& error) {
  StudentListing listing;
  if (!list_students(
          file,
          [&](const StudentFileShape& shape) { listing.torn_tail_bytes = shape.torn_tail_bytes; },
          [&](const StudentEntry& entry) { listing.entries.push_back(entry); }, error))
    return std::nullopt;
  return listing;
}

}  // namespace drillkit
