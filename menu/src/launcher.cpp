/*
 * Settles whose record is in use, then shows that student the tutors with their progress and hands
 * the record to the chosen one. Both screens work on the one HandOver record given to the
 * constructor, so the names set on the first decide which scores the second reads. Login names
 * take precedence over a class list, and a class list over typing. Class list and login names are
 * converted from UTF-8 to code page 437 for the screen. The main loop has no exit of its own: it
 * ends inside the Machine calls that hand over or stop.
 */
#include "launcher.h"

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <string>

#include "drillkit/default_handover.h"
#include "drillkit/letters.h"
#include "drillkit/pin_check.h"
#include "drillkit/tutor.h"
#include "drillkit/utf8_text.h"
#include "name_entry.h"
#include "pick_name.h"
#include "pin_entry.h"
#include "tutor_list.h"

namespace menu {
namespace {

constexpr int margin_column = 3;
// "First name:" is 11 letters from column 3, so it ends in column 13; one blank follows, and
// typing starts in 15.
constexpr int name_column = 15;
constexpr int first_name_row = 13;
constexpr int last_name_row = 15;
constexpr int list_row = 12;
constexpr int prompt_row = 24;
constexpr int message_row = 25;
constexpr std::string_view choice_prompt = "Your choice? (1-6) ";
// The tutors take the digits below this key: '1' to '4' become indexes 0 to 3 of
// drillkit::all_tutors. Adding a tutor means moving both keys and changing the range in
// choice_prompt.
constexpr char new_student_key = '5';
constexpr char stop_key = '6';

// The class list on the name screen: eight names at a time, the help below them.
constexpr PickPlace pick_place{12, 8, margin_column, 39, 23};
constexpr int pick_help_row = 21;
constexpr int pin_row = 13;
constexpr int pin_column = 13;
constexpr int pin_tries = 3;

std::string shown_listed_name(const drillkit::ListedStudent& student) {
  return drillkit::utf8_to_cp437(student.first_name + " " + student.last_name);
}

// Null without a class list, so that the caller falls back to the record's own names. The lookup
// takes the last name before the first.
const drillkit::ListedStudent* listed_by_record(const std::optional<drillkit::ClassList>& list,
                                                const drillkit::HandOver& record) {
  if (!list) return nullptr;
  return drillkit::find_listed_student(*list, record.last_name, record.first_name);
}

}  // namespace

// The machine and the record are held by reference and must outlive the launcher; the setup is its
// own.
Launcher::Launcher(drillkit::Machine& machine, drillkit::HandOver& record, LauncherSetup setup)
    : machine_(machine), record_(record), setup_(std::move(setup)) {
  // An empty list would send ask_names to a picker with nothing to pick; dropping it here makes
  // the student type a name instead.
  if (setup_.class_list && setup_.class_list->students.empty()) setup_.class_list.reset();
}

void Launcher::run() {
  // With login names the record must hold exactly the names the login would store, so a record
  // left by someone else leads to the greeting first. Otherwise a first name alone is enough.
  const bool known =
      setup_.login_names
          ? drillkit::RecordNames{record_.last_name, record_.first_name} == login_record_names()
          : !record_.first_name.empty();
  if (!known) ask_names();
  // With login names the loop never comes round, since choose_tutor then refuses the new student
  // key.
  for (;;) {
    choose_tutor();
    ask_names();
  }
}

// Wipes everything, the message row included, so prompts and messages must be printed after this
// call.
void Launcher::start_screen() {
  drillkit::Screen& screen = machine_.screen();
  screen.clear();
  screen.copy_to(0, 0, record_.frame_picture, drillkit::CopyMode::replace);
}

void Launcher::say(std::string_view message) {
  drillkit::Screen& screen = machine_.screen();
  // Blanks the whole row first, so a short message leaves no tail of a longer one, and an empty
  // message just erases.
  screen.print_at(message_row, 1, std::string(drillkit::text_columns, ' '));
  screen.print_at(message_row, margin_column, message);
  machine_.say(message);
}

void Launcher::ask_names() {
  if (setup_.login_names)
    greet_login_student();
  else if (setup_.class_list)
    pick_listed_name();
  else
    type_names();
}

void Launcher::type_names() {
  start_screen();
  drillkit::Screen& screen = machine_.screen();
  screen.print_at(10, margin_column, "Welcome! Please type your name.");
  screen.print_at(19, margin_column, "Press Enter when it is right.");
  screen.print_at(20, margin_column, "Backspace takes back a letter.");
  screen.print_at(first_name_row, margin_column, "First name:");
  machine_.say_rows(10, 20);
  const NamePlace first_place{first_name_row, name_column, drillkit::first_name_width};
  const NamePlace last_place{last_name_row, name_column, drillkit::last_name_width,
                             GoingBack::offered};
  const Advice advise = [this](std::string_view advice) { say(advice); };
  std::string first_name;
  std::string last_name;
  // From the last name the student may go back to the first; before it there is nothing.
  for (;;) {
    EnteredName first;
    do {
      first = enter_name(machine_, first_place, first_name, advise);
      // Kept even when the student went back, because it is passed in again at the next
      // enter_name; last_name is treated alike, so a half-typed last name survives a correction of
      // the first.
      first_name = first.text;
    } while (first.went_back);
    screen.print_at(last_name_row, margin_column, "Last name:");
    machine_.say_rows(last_name_row, last_name_row);
    const EnteredName last = enter_name(machine_, last_place, last_name, advise);
    last_name = last.text;
    if (!last.went_back) break;
  }
  // A returning student is the one the class file knows, whatever the letters' case.
  const auto stored = drillkit::stored_spelling(setup_.student_file, last_name, first_name);
  // The stored spelling replaces both names together; with no match the names stay as typed.
  record_.first_name = stored ? stored->first_name : first_name;
  record_.last_name = stored ? stored->last_name : last_name;
}

void Launcher::pick_listed_name() {
  const drillkit::ClassList& list = *setup_.class_list;
  // In the order of the names as shown, so that a student finds their own like a word in a
  // dictionary.
  std::vector<std::size_t> order(list.students.size());
  // Sorts indexes rather than students, so a picked position leads back to the list entry. With
  // "Zoe Hill" and "Adam Fox" listed in that order, order becomes {1, 0}; picking position 0 gives
  // order[0] = 1, Adam Fox.
  std::iota(order.begin(), order.end(), 0);
  std::vector<std::string> shown;
  for (const drillkit::ListedStudent& student : list.students)
    shown.push_back(shown_listed_name(student));
  // Stable, so names that fold to the same text keep the order of the class list.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return drillkit::cp437_folded(shown[a]) < drillkit::cp437_folded(shown[b]);
  });
  std::vector<std::string> names;
  for (std::size_t index : order) names.push_back(shown[index]);

  // Outlives each redraw: check_pin fills it, and the next round shows it once start_screen has
  // cleared the old screen.
  std::string notice;
  for (;;) {
    start_screen();
    drillkit::Screen& screen = machine_.screen();
    screen.print_at(10, margin_column, "Welcome! Please pick your name.");
    screen.print_at(pick_help_row, margin_column, "Up and down arrows, then Enter,");
    screen.print_at(pick_help_row + 1, margin_column, "or type the first letters.");
    machine_.say_rows(10, 10);
    machine_.say_rows(pick_help_row, pick_help_row + 1);
    say(notice);
    const drillkit::ListedStudent& student =
        list.students[order[pick_name(machine_, pick_place, names)]];
    if (list.pins && !check_pin(student, notice)) continue;
    // Written only after the PIN check, so a student who turns back leaves the record unchanged.
    // The record's form of a name can differ from the one shown in the list.
    record_.first_name = drillkit::record_first_name(student);
    record_.last_name = drillkit::record_last_name(student);
    return;
  }
}

bool Launcher::check_pin(const drillkit::ListedStudent& student, std::string& notice) {
  // Without a stored hash there is nothing to compare with, so no PIN is asked for and the list
  // comes back with this notice.
  if (student.pin_hash.empty()) {
    machine_.beep();
    notice = "You have no PIN yet. Ask your teacher.";
    return false;
  }
  start_screen();
  drillkit::Screen& screen = machine_.screen();
  screen.print_at(10, margin_column, "Hello, " + shown_listed_name(student) + "!");
  screen.print_at(pin_row, margin_column, "Your PIN:");
  screen.print_at(19, margin_column, "Press Enter when it is right.");
  screen.print_at(20, margin_column, "Esc goes back to the list.");
  machine_.say_rows(10, 20);
  const Advice advise = [this](std::string_view advice) { say(advice); };
  for (int tries = 0; tries < pin_tries; ++tries) {
    const auto pin = enter_pin(machine_, {pin_row, pin_column, 0}, advise);
    // No value means the student went back with Esc; the notice is emptied so that no earlier
    // message reappears above the list.
    if (!pin) {
      notice.clear();
      return false;
    }
    if (drillkit::pin_matches(*pin, student.pin_hash)) return true;
    machine_.beep();
    say("That PIN is not right. Try again.");
  }
  notice = "Forgot your PIN? Ask your teacher.";
  return false;
}

// Needs setup_.login_names to be set, as it is dereferenced unchecked. Both sides are converted
// and folded before comparing, and the first listed student to match wins; with no match the
// account's names are used in full. RecordNames takes the last name first.
drillkit::RecordNames Launcher::login_record_names() const {
  const drillkit::LoginNames& login = *setup_.login_names;
  if (setup_.class_list) {
    const std::string folded_first =
        drillkit::cp437_folded(drillkit::utf8_to_cp437(login.first_name));
    const std::string folded_last =
        drillkit::cp437_folded(drillkit::utf8_to_cp437(login.last_name));
    for (const drillkit::ListedStudent& student : setup_.class_list->students)
      if (drillkit::cp437_folded(drillkit::utf8_to_cp437(student.first_name)) == folded_first &&
          drillkit::cp437_folded(drillkit::utf8_to_cp437(student.last_name)) == folded_last)
        return {drillkit::record_last_name(student), drillkit::record_first_name(student)};
  }
  return {drillkit::utf8_to_cp437(login.last_name), drillkit::utf8_to_cp437(login.first_name)};
}

void Launcher::greet_login_student() {
  const drillkit::RecordNames names = login_record_names();
  record_.first_name = names.first_name;
  record_.last_name = names.last_name;
  start_screen();
  drillkit::Screen& screen = machine_.screen();
  screen.print_at(10, margin_column, "Welcome, " + shown_name() + "!");
  screen.print_at(13, margin_column, "Press a key to choose a tutor.");
  machine_.say_rows(10, 13);
  machine_.wait_key(drillkit::AcceptedKeys::any());
}

// Login names come first, then the listed names, then the record. The record's names are printed
// without conversion, as they are already in the screen's encoding.
std::string Launcher::shown_name() const {
  if (setup_.login_names)
    return drillkit::utf8_to_cp437(setup_.login_names->first_name + " " +
                                   setup_.login_names->last_name);
  if (const drillkit::ListedStudent* listed = listed_by_record(setup_.class_list, record_))
    return shown_listed_name(*listed);
  return record_.first_name + " " + record_.last_name;
}

void Launcher::choose_tutor() {
  // Must come before the scores are read, or the list would show the progress from before the
  // update.
  if (setup_.update_progress) setup_.update_progress(record_);
  const drillkit::ScoresRead scores = drillkit::read_student_scores(setup_.student_file, record_);
  start_screen();
  drillkit::Screen& screen = machine_.screen();
  screen.print_at(9, margin_column, "Student: " + shown_name());
  screen.print_at(10, margin_column, "Which tutor would you like?");
  // The two fixed choices are placed from the row the list returns, so they follow the list
  // wherever it ends.
  const int choices_row = show_tutor_list(screen, record_.score_table, list_row) + 1;
  screen.print_at(choices_row, margin_column, std::string{new_student_key} + ". A new student");
  screen.print_at(choices_row + 1, margin_column, std::string{stop_key} + ". Stop");
  screen.print_at(prompt_row, margin_column, choice_prompt);
  machine_.say_rows(9, prompt_row);
  // Another program holds the class file's lock: the list shows no progress, and says why.
  if (scores == drillkit::ScoresRead::busy) say("Class file busy: progress not shown.");

  const drillkit::AcceptedKeys choices = drillkit::AcceptedKeys().add_range('1', stop_key);
  for (;;) {
    const std::string key = machine_.wait_key(choices);
    // Guards the index arithmetic below: a longer key name or a character outside '1' to '6' must
    // not reach it.
    if (key.size() != 1 || key[0] < '1' || key[0] > stop_key) continue;
    screen.print_at(prompt_row, margin_column + int(choice_prompt.size()), key);
    // Does not return: it leaves by an exception, so '6' never gets as far as the tutor index.
    if (key[0] == stop_key) machine_.stop();
    if (key[0] == new_student_key) {
      // A student with an account of their own logs in as themselves.
      if (setup_.login_names) {
        say("Another student logs in as themselves.");
        continue;
      }
      record_.first_name.clear();
      record_.last_name.clear();
      return;
    }
    // For example, '3' - '1' gives index 2, the third tutor.
    const drillkit::Tutor tutor = drillkit::all_tutors[static_cast<std::size_t>(key[0] - '1')];
    const std::string_view name = drillkit::tutor_name(tutor);
    if (!setup_.program_available(name)) {
      say("Sorry, the " + std::string(name) + " tutor is missing.");
      continue;
    }
    // Has to precede save_record, so that the saved record already carries what is set for this
    // tutor.
    drillkit::set_option_names(record_, tutor);
    // The tutor must start from this student's record or not at all: when it cannot be
    // saved, the student stays here and may try again or stop.
    if (auto error = setup_.save_record(record_)) {
      std::fprintf(stderr, "%s\n", error->c_str());
      say("Sorry, your record cannot be saved.");
      continue;
    }
    // Leaves by an exception as well, so the loop goes on only after a refused choice.
    machine_.hand_to(name);
  }
}

}  // namespace menu
