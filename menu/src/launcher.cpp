#include "launcher.h"

#include <cstdio>
#include <string>

#include "drillkit/default_handover.h"
#include "drillkit/tutor.h"
#include "name_entry.h"
#include "tutor_list.h"

namespace menu {
namespace {

constexpr int margin_column = 3;
constexpr int name_column = 15;
constexpr int first_name_row = 13;
constexpr int last_name_row = 15;
constexpr int list_row = 12;
constexpr int prompt_row = 24;
constexpr int message_row = 25;
constexpr std::string_view choice_prompt = "Your choice? (1-6) ";
constexpr char new_student_key = '5';
constexpr char stop_key = '6';

}  // namespace

void Launcher::run() {
  if (record_.first_name.empty()) ask_names();
  for (;;) {
    choose_tutor();
    ask_names();
  }
}

void Launcher::start_screen() {
  drillkit::Screen& screen = machine_.screen();
  screen.clear();
  screen.copy_to(0, 0, record_.frame_picture, drillkit::CopyMode::replace);
}

void Launcher::say(std::string_view message) {
  drillkit::Screen& screen = machine_.screen();
  screen.print_at(message_row, 1, std::string(drillkit::text_columns, ' '));
  screen.print_at(message_row, margin_column, message);
}

void Launcher::ask_names() {
  start_screen();
  drillkit::Screen& screen = machine_.screen();
  screen.print_at(10, margin_column, "Welcome! Please type your name.");
  screen.print_at(19, margin_column, "Press Enter when it is right.");
  screen.print_at(20, margin_column, "Backspace takes back a letter.");
  screen.print_at(first_name_row, margin_column, "First name:");
  const NamePlace first_place{first_name_row, name_column, drillkit::first_name_width};
  const NamePlace last_place{last_name_row, name_column, drillkit::last_name_width};
  const Advice advise = [this](std::string_view advice) { say(advice); };
  std::string first_name;
  std::string last_name;
  // From the last name the student may go back to the first; before it there is nothing.
  for (;;) {
    EnteredName first;
    do {
      first = enter_name(machine_, first_place, first_name, advise);
      first_name = first.text;
    } while (first.went_back);
    screen.print_at(last_name_row, margin_column, "Last name:");
    const EnteredName last = enter_name(machine_, last_place, last_name, advise);
    last_name = last.text;
    if (!last.went_back) break;
  }
  record_.first_name = first_name;
  record_.last_name = last_name;
}

void Launcher::choose_tutor() {
  const drillkit::ScoresRead scores = drillkit::read_student_scores(setup_.student_file, record_);
  start_screen();
  drillkit::Screen& screen = machine_.screen();
  screen.print_at(9, margin_column, "Student: " + record_.first_name + " " + record_.last_name);
  screen.print_at(10, margin_column, "Which tutor would you like?");
  const int choices_row = show_tutor_list(screen, record_.score_table, list_row) + 1;
  screen.print_at(choices_row, margin_column, std::string{new_student_key} + ". A new student");
  screen.print_at(choices_row + 1, margin_column, std::string{stop_key} + ". Stop");
  screen.print_at(prompt_row, margin_column, choice_prompt);
  // Another program holds the class file's lock: the list shows no progress, and says why.
  if (scores == drillkit::ScoresRead::busy) say("Class file busy: progress not shown.");

  for (;;) {
    const std::string key = machine_.wait_key();
    if (key.size() != 1 || key[0] < '1' || key[0] > stop_key) continue;
    screen.print_at(prompt_row, margin_column + int(choice_prompt.size()), key);
    if (key[0] == stop_key) machine_.stop();
    if (key[0] == new_student_key) {
      record_.first_name.clear();
      record_.last_name.clear();
      return;
    }
    const drillkit::Tutor tutor = drillkit::all_tutors[static_cast<std::size_t>(key[0] - '1')];
    const std::string_view name = drillkit::tutor_name(tutor);
    if (!setup_.program_available(name)) {
      say("Sorry, the " + std::string(name) + " tutor is missing.");
      continue;
    }
    drillkit::set_option_names(record_, tutor);
    // The tutor must start from this student's record or not at all: when it cannot be
    // saved, the student stays here and may try again or stop.
    if (auto error = setup_.save_record(record_)) {
      std::fprintf(stderr, "%s\n", error->c_str());
      say("Sorry, your record cannot be saved.");
      continue;
    }
    machine_.hand_to(name);
  }
}

}  // namespace menu
