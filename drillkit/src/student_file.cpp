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
#include <array>
#include <cassert>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "drillkit/file_name_text.h"
#include "drillkit/number_text.h"
#include "drillkit/pending_records.h"
#include "patient_lock.h"
#include "student_record_blocks.h"
#include "unix_file.h"

namespace drillkit {
namespace {

using unix_file::Descriptor;

constexpr std::size_t record_size = student_record_size;
constexpr std::size_t scores_offset = last_name_width + first_name_width;
constexpr std::size_t scores_width = record_size - scores_offset;
constexpr int program_count = 4, level_count = 2;
constexpr std::size_t records_per_block = student_records_per_block;

void report(const std::filesystem::path& file, std::string_view what, int error) {
  std::cerr << file_name_text(file) << ": " << what << ": " << unix_file::error_text(error) << '\n';
}

// Why a reader gave up on the file.
std::string busy_fault(const LockPatience& patience) {
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%g", patience.give_up_after_s);
  return std::string("busy: another program has held its lock for ") + seconds + " s; not read";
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
// exactly when its field equals this, so the search compares the fields in place. Their width
// is a constant, so that the compiler turns each compare into a few loads instead of a call:
// at 100,000 records a call per record cost more than reading the file.
using NameFields = std::array<char, scores_offset>;

NameFields name_fields(std::string_view last_name, std::string_view first_name) {
  NameFields fields;
  fields.fill(' ');
  const std::string_view last = compared_name(last_name, last_name_width);
  const std::string_view first = compared_name(first_name, first_name_width);
  std::copy(last.begin(), last.end(), fields.begin());
  std::copy(first.begin(), first.end(), fields.begin() + last_name_width);
  return fields;
}

// The number (from 1) of the first of the `count` records at `records` whose name fields are
// `key`; 0 when none of them has them.
std::size_t first_with_names(const char* records, std::size_t count, const NameFields& key) {
  for (std::size_t i = 0; i < count; ++i, records += record_size)
    if (std::memcmp(records, key.data(), key.size()) == 0) return i + 1;
  return 0;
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

bool find_student(int fd, std::size_t whole_records, std::string_view last_name,
                  std::string_view first_name, Found& found) {
  const NameFields key = name_fields(last_name, first_name);
  std::string block;
  for (std::size_t first = 0; first < whole_records; first += records_per_block) {
    const long count = read_records(fd, first, whole_records, block);
    if (count < 0) return false;
    if (const std::size_t at = first_with_names(block.data(), static_cast<std::size_t>(count), key);
        at != 0) {
      found = {first + at,
               std::string(block, (at - 1) * record_size + scores_offset, scores_width)};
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

// One run's result as it goes into the file.
struct Run {
  std::string_view last_name;
  std::string_view first_name;
  int program = 0;
  int level = 0;
  int tries = 0;
  int right = 0;
};

void put_run(ScoreTable& table, const Run& run) {
  table[run.program][run.level][item_tries] = static_cast<std::int16_t>(run.tries);
  table[run.program][run.level][item_right] = static_cast<std::int16_t>(run.right);
}

// Under the write lock: finds the student's record, or appends a new one, and writes the run
// into its slot; `table` gets the record's scores with the run put in. Empty on success, else
// the fault for a message after the file's name.
std::string store_run(int fd, const std::filesystem::path& file, FileLength& length, const Run& run,
                      ScoreTable& table) {
  Found found;
  if (!find_student(fd, length.whole_records, run.last_name, run.first_name, found))
    return "cannot read: " + unix_file::error_text(errno);
  const bool appending = found.record_number == 0;
  if (appending) {
    if (length.whole_records == student_record_limit)
      return "holds " + std::to_string(student_record_limit) +
             " records, as many as a class file may have; not written";
    // A new record goes after the whole records, over a torn tail if there is one.
    found = {length.whole_records + 1, std::string(scores_width, '0')};
  }
  decode_scores(found.scores, table);
  put_run(table, run);
  const std::string stored = student_record(run.last_name, run.first_name, table);
  const auto offset = static_cast<off_t>((found.record_number - 1) * record_size);
  if (!appending) {
    if (!unix_file::write_at(fd, stored, offset))
      return "cannot write: " + unix_file::error_text(errno);
    return {};
  }
  if (!unix_file::append_whole(fd, stored, offset, offset + static_cast<off_t>(length.tail_bytes)))
    return "cannot write: " + unix_file::error_text(errno);
  if (length.tail_bytes > 0)
    std::cerr << file_name_text(file) << ": " << length.tail_bytes << " bytes after record "
              << length.whole_records << " were not a whole record; the new record "
              << found.record_number << " has taken their place\n";
  length = {length.whole_records + 1, 0};
  return {};
}

// Under the write lock: the results that earlier runs kept pending for this file, oldest
// first. The ones that went in, to be removed once the file is synced.
std::vector<PendingFile> store_pending(int fd, const std::filesystem::path& file,
                                       FileLength& length) {
  std::vector<PendingFile> added;
  for (PendingFile& pending : pending_results_for(file)) {
    const PendingResult& kept = pending.result;
    ScoreTable scratch{};
    const Run run{kept.last_name, kept.first_name, kept.program,
                  kept.level,     kept.tries,      kept.right};
    if (const std::string fault = store_run(fd, file, length, run, scratch); !fault.empty()) {
      std::cerr << file_name_text(file) << ": " << fault << " (a pending result, kept for later)\n";
      break;
    }
    added.push_back(std::move(pending));
  }
  return added;
}

// The run, kept for a later run when the lock stayed taken: said on stderr with where it is.
Recorded keep_pending(const std::filesystem::path& file, const Run& run,
                      const LockPatience& patience) {
  std::string error;
  const auto kept =
      keep_pending_result({file, std::string(run.last_name), std::string(run.first_name),
                           run.program, run.level, run.tries, run.right},
                          error);
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%g", patience.give_up_after_s);
  std::cerr << file_name_text(file) << ": still busy after " << seconds << " s; ";
  if (!kept) {
    std::cerr << "the result is not recorded: " << error << '\n';
    return Recorded::not_written;
  }
  std::cerr << "the result is kept in " << file_name_text(*kept)
            << " and goes in with a later run\n";
  return Recorded::pending;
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
  return 5 * right >= 4.0 * tries;  // at least 80 % right
}

std::int16_t score_status(int tries, double right) {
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

Recorded record_result(const std::filesystem::path& file, HandOver& record, int program_number,
                       int level, int tries, int right, const LockPatience& patience) {
  assert(program_number >= 1 && program_number <= program_count);
  assert(level >= 1 && level <= level_count);
  const Run run{record.last_name, record.first_name, program_number, level, tries, right};
  ScoreTable& table = record.score_table;
  auto not_written = [&](const std::string& fault) {
    std::cerr << file_name_text(file) << ": " << fault << '\n';
    put_run(table, run);
    return Recorded::not_written;
  };

  const auto [opened, lock] = open_for_writing(file, O_RDWR | O_CREAT, patience);
  if (!opened.fd) return not_written(unix_file::open_fault(opened, "not written"));
  const int fd = opened.fd.get();
  switch (lock) {
    case unix_file::LockWait::locked:
      break;
    case unix_file::LockWait::refused:
      report(file, "cannot lock, recording without the lock", errno);
      break;
    case unix_file::LockWait::timed_out:
      put_run(table, run);
      return keep_pending(file, run, patience);
  }
  FileLength length;
  if (!file_length(fd, length)) return not_written("cannot read: " + unix_file::error_text(errno));
  if (std::string fault = size_fault(length, "not written"); !fault.empty())
    return not_written(fault);
  const std::vector<PendingFile> added = store_pending(fd, file, length);
  const std::string fault = store_run(fd, file, length, run, table);
  if (!fault.empty()) put_run(table, run);
  if (!fault.empty()) std::cerr << file_name_text(file) << ": " << fault << '\n';
  // The record's bytes, and the file's length when it grew, on the disk: fdatasync leaves out
  // only the times, which nothing reads, and costs one flush less.
  const bool synced = ::fdatasync(fd) == 0;
  if (!synced) report(file, "cannot sync", errno);
  // What was pending is removed only once it is in the file for good.
  if (synced) remove_pending(added);
  return fault.empty() ? Recorded::written : Recorded::not_written;
}

void add_pending_results(const std::filesystem::path& file, const LockPatience& patience) {
  const auto [opened, lock] = open_for_writing(file, O_RDWR | O_CREAT, patience);
  if (!opened.fd) return;  // said when this run records, if it does
  const int fd = opened.fd.get();
  if (lock != unix_file::LockWait::locked) return;
  FileLength length;
  if (!file_length(fd, length) || !size_fault(length, "").empty()) return;
  const std::vector<PendingFile> added = store_pending(fd, file, length);
  if (added.empty()) return;
  if (::fdatasync(fd) == 0)
    remove_pending(added);
  else
    report(file, "cannot sync", errno);
}

ScoresRead read_student_scores(const std::filesystem::path& file, HandOver& record,
                               const LockPatience& patience) {
  clear_slots(record.score_table);
  auto not_read = [&](const std::string& fault) {
    std::cerr << file_name_text(file) << ": " << fault << '\n';
    return ScoresRead::not_read;
  };
  const unix_file::RegularFile opened = unix_file::open_regular_file(file, O_RDONLY);
  if (!opened.fd) {
    // No file yet: nobody has scores.
    if (opened.other_kind.empty() && opened.error == ENOENT) return ScoresRead::read;
    return not_read(unix_file::open_fault(opened, "not read"));
  }
  const int fd = opened.fd.get();
  // A shared lock waits for a record_result that is writing; without locks, read anyway.
  if (PatientLock(patience, file).lock(fd, F_RDLCK) == unix_file::LockWait::timed_out) {
    not_read(busy_fault(patience));
    return ScoresRead::busy;
  }
  FileLength length;
  if (!file_length(fd, length)) return not_read("cannot read: " + unix_file::error_text(errno));
  if (const std::string fault = size_fault(length, "not read"); !fault.empty())
    return not_read(fault);
  Found found;
  if (!find_student(fd, length.whole_records, record.last_name, record.first_name, found))
    return not_read("cannot read: " + unix_file::error_text(errno));
  if (found.record_number != 0) decode_scores(found.scores, record.score_table);
  return ScoresRead::read;
}

bool list_students(const std::filesystem::path& file,
                   const std::function<void(const StudentFileShape&)>& shape,
                   const std::function<void(const StudentEntry&)>& take, std::string& error,
                   const LockPatience& patience) {
  const unix_file::RegularFile opened = unix_file::open_regular_file(file, O_RDONLY);
  auto fault = [&](const std::string& what) {
    error = file_name_text(file) + ": " + what;
    return false;
  };
  if (!opened.fd) return fault(unix_file::open_fault(opened, "not read"));
  const int fd = opened.fd.get();
  // One wait for the whole listing, however many blocks it locks.
  PatientLock waiting(patience, file);
  auto lock = [&] { return waiting.lock(fd, F_RDLCK) != unix_file::LockWait::timed_out; };
  if (!lock()) return fault(busy_fault(patience));
  FileLength length;
  const bool measured = file_length(fd, length);
  unix_file::unlock_whole_file(fd);
  if (!measured) return fault("cannot read: " + unix_file::error_text(errno));
  if (const std::string too_large = size_fault(length, "not read"); !too_large.empty())
    return fault(too_large);
  shape({length.whole_records, static_cast<int>(length.tail_bytes)});
  std::string block;
  for (std::size_t first = 0; first < length.whole_records; first += records_per_block) {
    // A record_result writes under its write lock: the shared one keeps every record whole.
    if (!lock()) return fault(busy_fault(patience));
    const long count = read_records(fd, first, length.whole_records, block);
    unix_file::unlock_whole_file(fd);
    if (count < 0) return fault("cannot read: " + unix_file::error_text(errno));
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
