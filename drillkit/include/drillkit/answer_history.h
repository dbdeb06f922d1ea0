#pragma once
// The answer history HISTORY.JSONL beside the class file: one JSON line for every answered
// problem and one for every run, appended and never rewritten, so that a teacher can follow a
// student's progress, mistakes and pace over time. The format is in docs/answer-history.md.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace drillkit {

inline constexpr std::string_view history_file_name = "HISTORY.JSONL";
// The `v` field of every line; a reader skips lines of a version it does not know.
inline constexpr int history_format_version = 1;

// What went wrong in a wrong answer, as far as the tutor can tell.
enum class Diagnosis {
  none,
  sign,            // the size is right, only the sign is wrong
  size,            // the sign is right, the size is wrong
  sign_and_size,   // both wrong
  substitution,    // worth: the first wrong step
  multiplication,  // worth
  addition,        // worth
  subtraction,     // balance: the subtraction question
  division,        // balance: the division question
};
std::string_view diagnosis_name(Diagnosis diagnosis);  // "" for none
std::optional<Diagnosis> diagnosis_from_name(std::string_view name);
// Sign and size of a typed number against the right one. A zero has no sign, so against or
// for a zero only the size can be wrong.
Diagnosis sign_size_diagnosis(double typed, double right);

enum class EntryKind { problem, run };

// One line of the history.
struct HistoryEntry {
  std::string id;          // unique: a resend of the line is recognised by it
  std::string local_time;  // "2026-12-20T10:00:05.250+01:00"
  std::string last_name;   // UTF-8
  std::string first_name;  // UTF-8
  std::string tutor;       // the program's name
  int option = 0;
  int level = 0;  // the level the option records as
  EntryKind kind = EntryKind::problem;

  // A problem line.
  std::string problem;             // the problem as shown
  std::string right_answer;        // as shown
  std::vector<std::string> typed;  // every answer the student typed for it, in order
  bool right = false;              // the final answer was right
  bool finished = true;            // false: Esc ended the run before the final answer
  Diagnosis diagnosis = Diagnosis::none;
  double seconds = 0;         // from the problem on the screen to the last answer
  bool hint_shown = false;    // a rule or the wrong step was named after a miss
  bool replay_shown = false;  // the worked demonstration was shown after a miss

  // A run line.
  double run_right = 0;
  int run_tries = 0;
  bool scored = false;

  // Not part of the line: the class folder a line from the school-wide store came from, so
  // that two classes' students of the same name stay apart. Empty for a class folder's file.
  std::string class_folder;
};

// The line for the entry, without its line end.
std::string history_line(const HistoryEntry& entry);
// The entry of a line; nullopt for a line that is not one (damaged, or another version).
std::optional<HistoryEntry> parse_history_line(std::string_view line);

// The longest line a reader takes, without its line end. A tutor's lines are a few hundred
// bytes; a longer line is damaged, and a reader skips it without holding it.
inline constexpr std::size_t history_line_limit = 64 * 1024;

// What a reader found: the entries it handed on, and the lines it skipped (not a history line,
// longer than the limit, or a torn last line). Blank lines are neither.
struct HistoryTally {
  std::int64_t entries = 0;
  std::int64_t damaged_lines = 0;
};
// Takes each entry of a history as it is read, in the order of the lines.
using HistoryEntryTaker = std::function<void(HistoryEntry&&)>;

// Every line of a history text.
HistoryTally read_history_text(std::string_view text, const HistoryEntryTaker& take);
// The same, gathered: for histories that are in memory already.
struct HistoryReading {
  std::vector<HistoryEntry> entries;
  std::int64_t damaged_lines = 0;
};
HistoryReading read_history_text(std::string_view text);
// The history file, read one block at a time, never whole: the file's length is taken under a
// shared lock (which waits for an append in progress), and the lines before it, which an
// append never changes, are read after the lock is gone, so that a long read holds up no
// tutor. Nullopt with `error` set when the file cannot be read.
std::optional<HistoryTally> read_history_file(const std::filesystem::path& file,
                                              const HistoryEntryTaker& take, std::string& error);

// Appends the lines (each without its line end) to the history file under the class file's
// lock discipline: a write lock over the file, a line end first when a torn last line lacks
// one, all lines in one write that is cut back when it fails, then a sync. The file is made if
// missing and opened only as a regular file, never through a link. Empty on success, else
// why not (for a message after the file's name).
std::string append_history_lines(const std::filesystem::path& file,
                                 const std::vector<std::string>& lines);

// The whole lines of the history file from byte `offset` on, at most about `max_bytes` of
// them (the rest is for the next call), and the offset just after the last line taken (a torn
// last line is left for later; a line longer than history_line_limit is passed over). The
// file's length is taken under a shared lock. Nullopt with `error` set when the file cannot be
// read. An offset past the file's end (a file made anew) starts again from the beginning.
struct HistoryTail {
  std::vector<std::string> lines;
  std::uint64_t end_offset = 0;
};
inline constexpr std::size_t history_tail_bytes = 1024 * 1024;
std::optional<HistoryTail> read_history_tail(const std::filesystem::path& file,
                                             std::uint64_t offset, std::string& error,
                                             std::size_t max_bytes = history_tail_bytes);

// How far the history file has been sent to the school-wide store: a decimal byte offset in a
// small file of its own beside it (0 when it is missing or damaged). Writing it replaces it
// whole under a lock; empty on success, else why not.
std::uint64_t read_sent_mark(const std::filesystem::path& mark_file);
std::string write_sent_mark(const std::filesystem::path& mark_file, std::uint64_t offset);
inline constexpr std::string_view sent_mark_file_name = "HISTORY.SENT";

// A fresh id: 32 hexadecimal digits from the system's random source.
std::string new_history_id();

// The date part of the time stamps and the offset from UTC: "2026-12-20" and "+01:00".
struct LocalDay {
  std::string date;
  std::string utc_offset;
};
// Today as the system's local time zone has it.
LocalDay system_local_day();
// Whether the text is a date as the time stamps write it: YYYY-MM-DD, month 1-12, day 1-31.
bool is_stamp_date(std::string_view text);
// "2026-12-20T10:00:05.250+01:00" from the day and the clock's seconds since midnight.
std::string local_time_text(const LocalDay& day, double clock_s);

// The history of one program run: entries are kept until flush, which the lesson calls once
// the screen is drawn and it waits for the student, so that the write never holds up what the
// student sees. A failed write gives one line on stderr (once a run) and the lesson goes on;
// its lines are dropped then, as the class file's record is.
class AnswerHistory {
 public:
  AnswerHistory(std::filesystem::path file, std::function<LocalDay()> today);
  ~AnswerHistory();
  AnswerHistory(const AnswerHistory&) = delete;
  AnswerHistory& operator=(const AnswerHistory&) = delete;

  // Stamps the entry with an id and the time of `clock_s` and keeps it for the next flush.
  void add(HistoryEntry entry, double clock_s);
  void flush();
  // Runs after each flush that wrote lines (the school-wide store sends them on from there).
  std::function<void()> after_write;
  // How many days the history keeps (history_retention.h): each flush first drops older lines.
  std::optional<int> keep_days;
  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
  std::function<LocalDay()> today_;
  std::vector<std::string> pending_;
  bool fault_reported_ = false;
  bool retention_fault_reported_ = false;
};

}  // namespace drillkit
