#pragma once
// The lesson that every tutor runs (option menu, number of problems, the run, results,
// what next) and the shared routines the drills call for keys, pauses, praise and answers.

#include <filesystem>
#include <string>
#include <string_view>

#include "drillkit/builtin_list.h"
#include "drillkit/handover.h"
#include "drillkit/machine.h"
#include "drillkit/tutor_profile.h"

namespace drillkit {

// The values through which the lesson flow, the framework routines and the drills
// exchange arguments and results.
struct LessonState {
  int option = 0;
  int problem_count = 0;
  float right_count = 0;
  int tries_count = 0;
  std::string last_key;
  bool restarting = false;
  int print_row = 1;
  std::string range_low;
  std::string range_high;
  int percent = 0;

  float digit_value = 0;
  int saved_row = 1;
  int saved_column = 1;
  int saved_x = 0;  // underline cursor position (pixels)
  int saved_y = 0;
  float pause_length = 1.5f;

  // print_wrapped
  std::string wrap_text;
  int wrap_width = 34;
  int wrap_column = 5;

  // enter_signed_number
  std::string allowed_characters = "-+0123456789";
  int max_length = 3;
  bool underline_on = false;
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
  // The whole run of problems. On entry option and problem_count are set, last_key is
  // empty and right_count is 0; on return tries_count and right_count hold the figures
  // and last_key is Esc when the student stopped early.
  virtual void run_problem_loop(Lesson& lesson) = 0;
};

// A drill whose run is the framework's loop: make a problem, show it, run the option
// routine, continue_prompt; the problem number is tries_count itself.
class StepDrill : public Drill {
 public:
  void run_problem_loop(Lesson& lesson) final;
  virtual void make_problem(Lesson& lesson) = 0;
  virtual void show_problem(Lesson& lesson) = 0;
  // The routine of lesson.state.option.
  virtual void run_option(Lesson& lesson) = 0;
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

  // Keys (none of them shows the key it reads).
  void wait_key();
  void ask_yes_no();
  void wait_continue_key();
  void read_digit_key();
  void read_key_in_range();

  // Text cursor and screen.
  void save_cursor();
  void restore_cursor();
  void clear_from_row(int clear_row);
  void print_centered(std::string_view centered_text);  // at state.print_row
  void continue_prompt();

  // Timing.
  void pause();
  void pause_short();
  void pause_for();

  // Word wrap: state.wrap_text from state.print_row at state.wrap_column, lines of at most
  // state.wrap_width characters. Stops the program after "WORD TOO LONG".
  void print_wrapped();

  // Praise and tunes.
  void praise_student();
  void miss_tune();
  void step_tune();

  // Pictures.
  void load_images();
  void draw_frame();

  // Student file.
  void record_result(int program_number, int level, int tries, int right);

  // Answer entry: state.allowed_characters, state.max_length, state.underline_on and the
  // underline position state.saved_x / saved_y.
  std::string enter_signed_number();
  void show_underline_cursor();
  void hide_underline_cursor();

 private:
  void run_step(StartupStep step);
  std::filesystem::path student_file_;
};

}  // namespace drillkit
