#pragma once
// The lesson that every tutor runs (option menu, number of problems, the run, results,
// what next) and the shared routines the drills call for keys, pauses, praise and answers.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "drillkit/answer_history.h"
#include "drillkit/builtin_list.h"
#include "drillkit/handover.h"
#include "drillkit/lock_patience.h"
#include "drillkit/machine.h"
#include "drillkit/tutor_profile.h"

namespace drillkit {

// What the lesson itself keeps from step to step: the chosen option, the run's figures, whether
// the student asked for another set, and the row the results and the what-next list go on.
// Everything a routine needs besides these is its parameter, and its result its return value.
struct LessonState {
  int option = 0;
  int problem_count = 0;
  float right_count = 0;
  int tries_count = 0;
  bool restarting = false;
  int print_row = 1;
};

// What the student chose at a continue prompt: Esc ends the run early.
enum class Continuation { go_on, stop };

enum class Underline { off, on };

// The place and the rules of one typed answer.
struct AnswerField {
  // The keys taken; the empty text stands for blank, apostrophe, "-" to ":" and the letters.
  std::string_view allowed_characters;
  std::size_t max_length = 0;
  Underline underline = Underline::off;
  // With the underline on: the cell where the text cursor stands when the entry begins; the
  // underline is drawn just below it and follows the insertion point.
  TextPlace place;
};

class Lesson;

// A drill plugs into the lesson through this.
class Drill {
 public:
  virtual ~Drill() = default;
  // The built-in list holding the drill's fixed texts and then its title picture's words.
  virtual BuiltInList& built_in_list() = 0;
  // Start-up: reads the drill's fixed texts from the built-in list (if it has any).
  virtual void load_fixed_material(Lesson&) {}
  // The whole run of problems. On entry option and problem_count are set and right_count is
  // 0; on return tries_count and right_count hold the figures. An Esc at a continue prompt
  // ends the run early.
  virtual void run_problem_loop(Lesson& lesson) = 0;
};

// A drill whose run is the framework's loop, the one every tutor runs: make a problem, show
// it, run the option's routine, continue_prompt; the problem number is tries_count itself.
class StepDrill : public Drill {
 public:
  void run_problem_loop(Lesson& lesson) final;
  virtual void make_problem(Lesson& lesson) = 0;
  virtual void show_problem(Lesson& lesson) = 0;
  // The routine of lesson.state.option. It returns Continuation::stop when the student pressed
  // Esc at one of its own continue prompts: that ends the run at once, without the loop's
  // continue prompt.
  virtual Continuation run_option(Lesson& lesson) = 0;
};

class Lesson {
 public:
  Lesson(Machine& machine, HandOver& handover, const TutorProfile& profile, Drill& drill,
         std::filesystem::path student_file = "STUDENTS.DAT");

  // Runs lessons until the student leaves: ends by throwing ProgramEnd (back to the
  // launcher, a stop, a stop message, or an ending from the platform).
  [[noreturn]] void run();

  // The steps of the flow, for the tests.
  void start_up();
  void option_menu();
  void choose_problem_count();
  void show_results();
  void what_next();  // acts on the choice: returns only for "another set"

  Machine& machine;
  Screen& screen;
  HandOver& handover;
  const TutorProfile& profile;
  Drill& drill;
  LessonState state;

  // Keys. None of them shows the key it reads; each returns it as the machine gives it (one
  // character, or code 0 and the scan code for an extended key).
  // Every key wait says what it takes (the `accepts` event, the keys offered to tap).
  std::string wait_key(const AcceptedKeys& accepts);
  std::string ask_yes_no();         // "y" or "n"; "Y" and "N" are folded
  std::string wait_continue_key();  // a blank or Esc
  int read_digit_key();             // the digit's value; every other key beeps
  // A key between `range_low` and `range_high` (one-character texts, compared by code).
  std::string read_key_in_range(std::string_view range_low, std::string_view range_high);

  // Text cursor and screen.
  TextPlace save_cursor() const;  // where the text cursor stands
  void restore_cursor(TextPlace saved);
  void clear_from_row(int clear_row);
  void print_centered(int print_row, std::string_view centered_text);
  Continuation continue_prompt();

  // Timing. `pause` and `pause_short` take their lengths from the profile, `pause_for` is given
  // its own. A length held with hold_next_pause serves the next pause only: a plain pause takes
  // it where the profile says so (worth), and any pause uses it up.
  void pause();
  void pause_short();
  void pause_for(float pause_s);
  void hold_next_pause(float pause_s);

  // Prints `wrap_text` from `print_row` down, every line starting at `wrap_column` and taking
  // at most `wrap_width` characters, broken after a blank or a hyphen; returns the row below
  // the last line. Stops the program after "WORD TOO LONG".
  int print_wrapped(std::string_view wrap_text, int print_row, int wrap_column, int wrap_width);

  // Praise and tunes.
  void praise_student();
  void miss_tune();
  void step_tune();

  // Reading aloud (while read-aloud is on) a text as the screen shows it (see Machine::say).
  void say(std::string_view text);
  // screen.print_at and screen.print_line_at, then the text read aloud.
  void print_aloud(int row, int column, std::string_view text);
  void print_line_aloud(int row, int column, std::string_view text);

  // Pictures.
  void load_images();
  void draw_frame();

  // Saves the record for the launcher before the lesson hands back to it, so that a record
  // that cannot be saved keeps the student here (said on row 25) instead of ending the chain:
  // the main then never stops at a hand-over for a record it could not write. Empty: the
  // lesson hands back without saving (the main saves it).
  std::function<std::optional<std::string>(const HandOver&)> save_record;

  // Student file.
  void record_result(int program_number, int level, int tries, int right);
  // How long the class file's and the history's writes wait for another program's lock. The
  // lesson says on row 25 that the class file is busy while such a wait goes on (busy), and
  // puts the row back as it was when the wait ends.
  LockPatience class_folder_patience = writer_patience();

  // The typed answer, from the text cursor on, once Enter ends a text that is not empty.
  std::string enter_signed_number(const AnswerField& field);

  // The answer history, kept when keep_history has been given one. The drill opens a problem
  // once it is on the screen and closes it once it is answered; every answer typed meanwhile
  // (an entered number, a digit key) is kept with it. A problem still open when the run ends
  // (Esc) is kept as unfinished. Nothing here changes what the student sees.
  void keep_history(AnswerHistory& history);
  void begin_problem(std::string_view problem_text, std::string_view right_answer);
  void note_hint_shown();
  void note_replay_shown();
  void end_problem(bool right, Diagnosis diagnosis = Diagnosis::none);

 private:
  void run_step(StartupStep step);
  // read_digit_key for a wait that takes fewer digits than all ten (numline's ranges).
  int read_digit_key_for(const AcceptedKeys& accepts);
  void note_typed(std::string_view typed);
  void end_run_history();
  int recorded_level() const;
  HistoryEntry history_entry(EntryKind kind) const;
  void show_busy_notice(bool busy);
  enum class NextStudent { same, new_one };
  // Saves the record and hands over to the launcher; returns only when it cannot be saved.
  void hand_back_to_menu(NextStudent next);
  void show_on_row_25(std::string_view message);
  std::filesystem::path student_file_;
  // What row 25 and the text cursor were while the busy notice is up.
  std::optional<StoredPicture> row_under_notice_;
  TextPlace cursor_under_notice_;
  // A run's result was kept pending: the next run's does not wait again, unless the lock has
  // been free once meanwhile.
  bool gave_up_waiting_ = false;
  // A length that the drill set for the next pause only.
  std::optional<float> held_pause_s_;
  AnswerHistory* history_ = nullptr;
  // The problem open in the history, with the clock when it was shown and last answered.
  std::optional<HistoryEntry> open_problem_;
  double problem_shown_s_ = 0;
  double last_answer_s_ = 0;
};

}  // namespace drillkit
