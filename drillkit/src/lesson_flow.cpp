// The lesson every tutor runs: start-up, option menu, number of problems, the run,
// results and what next.
#include <cmath>
#include <cstdio>

#include "drillkit/key_notation.h"
#include "drillkit/lesson.h"
#include "drillkit/number_text.h"
#include "drillkit/student_file.h"

namespace drillkit {

Lesson::Lesson(Machine& machine_, HandOver& handover_, const TutorProfile& profile_, Drill& drill_,
               std::filesystem::path student_file)
    : machine(machine_),
      screen(machine_.screen()),
      handover(handover_),
      profile(profile_),
      drill(drill_),
      student_file_(std::move(student_file)) {
  // The callback holds this, so the Lesson has to stay at its address for as long as
  // class_folder_patience or a copy of it is in use.
  class_folder_patience.busy = [this](bool busy) { show_busy_notice(busy); };
}

// Each pass is one run of problems. The loop has no exit of its own: what_next returns for choice
// 1, and the other ways out go through the machine. The history and the results come before
// what_next because it sets the counts back to 0.
void Lesson::run() {
  for (;;) {
    start_up();
    option_menu();
    choose_problem_count();
    state.right_count = 0;
    state.tries_count = 0;
    drill.run_problem_loop(*this);
    end_run_history();
    show_results();
    what_next();
  }
}

void Lesson::start_up() {
  // After choice 1 of what_next the fixed material and the images are still loaded from the first
  // pass, so at most the random numbers are seeded again.
  if (state.restarting) {
    if (profile.reseed_on_restart) run_step(StartupStep::seed_random);
    return;
  }
  // The profile sets both the steps and their order, which matters where a step draws random
  // numbers after the seeding.
  for (StartupStep step : profile.startup) run_step(step);
}

void Lesson::run_step(StartupStep step) {
  switch (step) {
    case StartupStep::seed_random:
      machine.random().seed(machine.clock_s());
      break;
    case StartupStep::load_fixed_material:
      drill.load_fixed_material(*this);
      break;
    case StartupStep::load_images:
      load_images();
      break;
  }
}

void Lesson::option_menu() {
  draw_frame();
  if (profile.second_title_draw)
    screen.copy_to(profile.title.place.x, profile.title.place.y, handover.title_picture,
                   CopyMode::replace);
  clear_from_row(profile.menu_clear_row);
  screen.locate(profile.heading.row, profile.heading.column);
  screen.print_line("Which option do you want: ");
  const std::string last_option = std::to_string(option_count(profile.tutor));
  // Options count from 1, and so do the two lists: entry 0 of choice_labels and option_names is
  // not shown.
  for (int i = 1; i <= option_count(profile.tutor); ++i) {
    screen.locate(profile.first_option.row + i - 1, profile.first_option.column);
    screen.print_line(handover.choice_labels[i] + ". " + handover.option_names[i]);
  }
  screen.locate(profile.option_prompt.row, profile.option_prompt.column);
  screen.print("Your choice? (1-" + last_option + ")");
  screen.print(profile.option_prompt_end);
  // The rows are spoken from the screen, so this has to follow the printing of the heading, the
  // options and the prompt.
  machine.say_rows(profile.heading.row, profile.option_prompt.row);
  std::string key = read_key_in_range("1", last_option);
  state.option = static_cast<int>(value_of_text(key));
  screen.print_line(key);
}

// Option 1 offers 1 to 5 problems, the others 2 to 10. One key has to answer, so 10 needs a key of
// its own.
void Lesson::choose_problem_count() {
  bool demonstration = state.option == 1;
  screen.locate(profile.count_prompt.row, profile.count_prompt.column);
  const int fewest = demonstration ? 1 : 2;
  const int most = demonstration ? 5 : 10;
  screen.print("How many problems? (" + std::to_string(fewest) + "-" + std::to_string(most) + ") ");
  machine.say_rows(profile.count_prompt.row, profile.count_prompt.row);
  // Beyond option 1 the keys are 2 to 9 and 1, which stands for 10.
  std::string key = read_key_in_range("1", demonstration ? std::to_string(most) : "9");
  state.problem_count = static_cast<int>(value_of_text(key));
  screen.print(key);
  // The key 1 is already on the screen, and the 0 after it makes it read 10, the count that is
  // then stored.
  if (!demonstration && key == "1") {
    screen.print("0");
    state.problem_count = 10;
  }
}

int Lesson::recorded_level() const {
  return state.option == profile.level_2_option ? 2 : 1;
}

namespace {

bool is_scored(const TutorProfile& profile, const LessonState& state) {
  switch (profile.scored_when) {
    case ScoredWhen::right_count_positive:
      return state.right_count > 0;
    case ScoredWhen::option_at_least_3:
      return state.option >= 3;
  }
  return false;
}

// Right answers as a percentage of the tries, in single precision as the score has always
// been computed: halves round up. Only a scored run asks, and a scored run has tries.
int percent_right(const LessonState& state) {
  // Keeps the division below from a zero count.
  if (state.tries_count <= 0) return 0;
  float share = state.right_count / static_cast<float>(state.tries_count);
  // Adding 0.5 before floor rounds halves up: 7 right in 8 tries is 87.5, which becomes 88, and 2
  // in 3 is 66.67, which becomes 67.
  return static_cast<int>(std::floor(share * 100.0f + 0.5f));
}

}  // namespace

void Lesson::end_run_history() {
  if (!history_) return;
  // Esc before the last answer leaves the problem open: it is kept, as unfinished.
  if (open_problem_) {
    // end_problem does not touch this flag, so it is cleared first. The open problem thereby
    // enters the history ahead of the entry for its run.
    open_problem_->finished = false;
    end_problem(false);
  }
  HistoryEntry run = history_entry(EntryKind::run);
  run.run_right = state.right_count;
  run.run_tries = state.tries_count;
  run.scored = is_scored(profile, state);
  history_->add(std::move(run), machine.clock_s());
}

void Lesson::show_results() {
  clear_from_row(8);
  screen.copy_to(43, 60, handover.results_picture, CopyMode::replace);
  say("Your results");  // what the picture shows
  // what_next starts its heading at print_row. An unscored run leaves it at 13, and a scored one
  // moves it below the score text.
  state.print_row = 13;
  if (!is_scored(profile, state)) return;
  record_result(program_number(profile.tutor), recorded_level(), state.tries_count,
                static_cast<int>(state.right_count));
  const std::string score_line = "You got" + printed_number_text(state.right_count) + " right in" +
                                 printed_number_text(static_cast<float>(state.tries_count)) +
                                 " tries, " + handover.first_name + ".  That's" +
                                 printed_number_text(static_cast<float>(percent_right(state))) +
                                 "%.";
  state.print_row =
      print_wrapped(score_line, state.print_row, profile.score_column, profile.score_width) + 1;
  say(score_line);
}

// Once a result is left pending, the next call uses no_patience, so a student who has waited for a
// busy class file does not wait in full again. A later call that is not pending brings the usual
// patience back.
void Lesson::record_result(int program_number, int level, int tries, int right) {
  const Recorded recorded =
      drillkit::record_result(student_file_, handover, program_number, level, tries, right,
                              gave_up_waiting_ ? no_patience() : class_folder_patience);
  gave_up_waiting_ = recorded == Recorded::pending;
}

void Lesson::show_busy_notice(bool busy) {
  constexpr int notice_row = 25;
  // Rows count from 1 and are 8 pixels high, so row 25 starts at y = 8 * 24 = 192.
  constexpr int top_y = 8 * (notice_row - 1);
  if (busy) {
    // The row and the cursor are saved before the notice is drawn over them, so that the lesson's
    // screen can be put back as it was.
    row_under_notice_ = screen.copy_from(0, top_y, screen_width - 1, screen_height - 1);
    cursor_under_notice_ = save_cursor();
    show_on_row_25("The class file is busy. Please wait...");
    // Brings the notice to the display now, as the lesson draws nothing more while it waits.
    machine.show();
    return;
  }
  // With no saved row there is no notice to take away. The reset below returns to this state, so a
  // second call with false does nothing.
  if (!row_under_notice_) return;
  screen.copy_to(0, top_y, *row_under_notice_, CopyMode::replace);
  restore_cursor(cursor_under_notice_);
  row_under_notice_.reset();
}

void Lesson::what_next() {
  for (;;) {
    // Kept so that a failed save can clear the menu from here down and draw it again in the same
    // place.
    const int heading_row = state.print_row;
    screen.locate(state.print_row, 5);
    screen.print("What do you want to do? ");
    state.print_row += 2;
    for (int i = 1; i <= 4; ++i) {
      screen.locate(state.print_row, 8);
      screen.print_line(handover.choice_labels[i] + ". " + handover.next_step_names[i]);
      ++state.print_row;
    }
    ++state.print_row;
    state.right_count = 0;
    state.tries_count = 0;
    state.restarting = false;
    screen.locate(state.print_row, 5);
    screen.print("Your choice? (1-4) ");
    machine.say_rows(heading_row, state.print_row);
    std::string key = read_key_in_range("1", "4");
    screen.print_line(key);
    if (profile.clear_before_next_choice) clear_from_row(8);
    int choice = static_cast<int>(value_of_text(key));
    switch (choice) {
      case 1:
        // Clears for choice 1 when the profile has not already done so above, so the screen is
        // cleared once either way.
        if (!profile.clear_before_next_choice) clear_from_row(8);
        state.restarting = true;
        return;
      case 2:
      case 3:
        // The lines after this call are for a failed save. They clear the old menu before the
        // message appears on row 25, because clearing later would wipe the message too.
        hand_back_to_menu(choice == 3 ? NextStudent::new_one : NextStudent::same);
        // The record could not be saved: the student stays, and chooses again.
        clear_from_row(heading_row);
        state.print_row = heading_row;
        show_on_row_25("Sorry, your record cannot be saved.");
        continue;
      default:
        machine.stop();
    }
  }
}

// For a new student the first name is emptied before saving, so that the saved record lacks it as
// well. If the save fails the name is put back, since the same student stays and the score line
// uses it. Without a save_record function the hand-over goes ahead unsaved.
void Lesson::hand_back_to_menu(NextStudent next) {
  const std::string first_name = handover.first_name;
  if (next == NextStudent::new_one) handover.first_name.clear();
  if (save_record) {
    if (const auto error = save_record(handover)) {
      std::fprintf(stderr, "%s\n", error->c_str());
      handover.first_name = first_name;
      return;
    }
  }
  screen.locate(1, 1);
  machine.hand_to(menu_program);
}

void Lesson::show_on_row_25(std::string_view message) {
  // Centres the message on a row of 40 columns: 35 characters start at column 21 - 17 = 4 and end
  // at 38. More than 40 do not fit.
  screen.print_at(25, 21 - static_cast<int>(message.size()) / 2, message);
  machine.say(message);
}

void StepDrill::run_problem_loop(Lesson& lesson) {
  LessonState& state = lesson.state;
  // Here tries_count is the number of the current problem, so it replaces the 0 from run() with 1.
  // With a problem_count of 3 the loop shows problems 1, 2 and 3 and leaves when the count is 3,
  // before it makes a fourth.
  state.tries_count = 1;
  make_problem(lesson);
  for (;;) {
    show_problem(lesson);
    Continuation next = run_option(lesson);
    // The prompt is skipped when run_option has already asked to stop. It does come after the last
    // problem, where either answer ends the loop.
    if (next == Continuation::go_on) next = lesson.continue_prompt();
    if (state.tries_count >= state.problem_count || next == Continuation::stop) {
      if (lesson.profile.clear_after_run_row)
        lesson.clear_from_row(*lesson.profile.clear_after_run_row);
      return;
    }
    ++state.tries_count;
    make_problem(lesson);
  }
}

}  // namespace drillkit
