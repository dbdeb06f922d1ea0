#pragma once
// STUDENTS.DAT: 54-byte text records of last name (15), first name (7) and 32 score digits.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "drillkit/handover.h"
#include "drillkit/lock_patience.h"
#include "drillkit/pending_records.h"

namespace drillkit {

inline constexpr std::string_view student_file_name = "STUDENTS.DAT";
inline constexpr int student_record_size = 54;
inline constexpr int last_name_width = 15;
inline constexpr int first_name_width = 7;

// Status of one drill and level from the stored tries and right answers (a history line's
// right answers may be any number, and are compared as such).
std::int16_t score_status(int tries, double right);
// Whether the right answers are enough of the tries to pass, at least 80 %, however few the
// tries (passing needs 5 of them as well).
bool enough_right_to_pass(int tries, double right);
// How the launcher and the teacher's list name a status: "passed", "tried", "not tried".
std::string_view status_word(std::int16_t status);

// Updates the student's record (found by name, appended when missing) with the run's tries
// and right answers for the program and level, and score_table to match; first it adds the
// results that earlier runs kept pending for the file. Never throws; a file that cannot be
// used gives a one-line message on stderr and the lesson goes on. A lock that another program
// holds is waited for with `patience`; when it gives up, the result is kept pending.
Recorded record_result(const std::filesystem::path& file, HandOver& record, int program_number,
                       int level, int tries, int right,
                       const LockPatience& patience = writer_patience());

// Adds the results kept pending for the file, when its lock can be had with `patience`.
void add_pending_results(const std::filesystem::path& file, const LockPatience& patience);

enum class ScoresRead {
  read,      // also when there is no file yet
  busy,      // another program held the file's lock longer than the patience (said on stderr)
  not_read,  // said on stderr
};
// The launcher's view: score_table items 1, 2 and 5 from the student's record, or every
// status "not tried" when the student has none or the file cannot be read. Never creates or
// changes the file.
ScoresRead read_student_scores(const std::filesystem::path& file, HandOver& record,
                               const LockPatience& patience = reader_patience());

// The most records a class file may hold: a school's classes fit many times over, and a larger
// file (a damaged one, or a planted sparse file of gigabytes) is refused in one line by every
// reader and writer instead of being searched for minutes.
inline constexpr std::size_t student_record_limit = 1'000'000;

// One record of the file as the teacher's list shows it.
struct StudentEntry {
  int record_number = 0;
  std::string last_name;
  std::string first_name;
  std::string scores;             // the 32 score characters as stored
  bool damaged = false;           // scores that are not all digits
  std::array<int, 16> numbers{};  // tries, right for (program 1 level 1), (1, 2), ... (4, 2)
};
// The file's length in records.
struct StudentFileShape {
  std::size_t records = 0;  // whole records
  int torn_tail_bytes = 0;  // bytes after the last whole record
};
// Lists the file one record at a time, never holding more than a block of them: `shape` once
// the file's length is known, then `take` for each whole record in order. Each block is read
// under a shared lock that is given back before its records are handed on, so that a listing
// that waits for its reader (a pager) holds up no tutor. False with `error` set when the file
// cannot be used or stays locked beyond the patience (then `take` may have had some of the
// records).
bool list_students(const std::filesystem::path& file,
                   const std::function<void(const StudentFileShape&)>& shape,
                   const std::function<void(const StudentEntry&)>& take, std::string& error,
                   const LockPatience& patience = reader_patience());

// The whole listing in memory, for a file that is small anyway (the browser's import).
struct StudentListing {
  std::vector<StudentEntry> entries;
  int torn_tail_bytes = 0;  // bytes after the last whole record
};
std::optional<StudentListing> list_students(const std::filesystem::path& file, std::string& error);

// A record as the file stores it: the names (code page 437) cut or blank-filled to their
// fields, then the score characters of the table's eight program and level slots. The
// school server writes its class record as a class file with it.
std::string student_record(std::string_view last_name, std::string_view first_name,
                           const ScoreTable& table);
// One stored record (student_record_size bytes) as the teacher's list shows it.
StudentEntry listed_student(int record_number, std::string_view record);

}  // namespace drillkit
