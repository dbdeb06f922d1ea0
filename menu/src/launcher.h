#pragma once
// The launcher: asks who the student is, lists the tutors with the student's progress, and
// hands the record to the chosen tutor.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "drillkit/class_list.h"
#include "drillkit/handover.h"
#include "drillkit/login_names.h"
#include "drillkit/machine.h"
#include "drillkit/student_file.h"
#include "drillkit/student_names.h"

namespace menu {

struct LauncherSetup {
  std::filesystem::path student_file{drillkit::student_file_name};
  // Whether the program of that name can be started.
  std::function<bool(std::string_view)> program_available;
  // Saves the record for the tutor to read; says why when it cannot.
  std::function<std::optional<std::string>(const drillkit::HandOver&)> save_record;
  // The class list (with at least one student) to pick a name from; none: names are typed.
  std::optional<drillkit::ClassList> class_list;
  // The names of the student's account (names_from_login): taken instead of asking.
  std::optional<drillkit::LoginNames> login_names;
  // On a device joined to a school server: brings the student's record in the class file up
  // to date from the server's class record, before the tutor list shows it. Empty: nothing.
  std::function<void(drillkit::HandOver&)> update_progress;
};

class Launcher {
 public:
  Launcher(drillkit::Machine& machine, drillkit::HandOver& record, LauncherSetup setup);

  // Goes straight to the tutor list when the record names a student (the account's own, with
  // names from the login), else asks for one first. Ends by handing over to a tutor or by
  // stopping (Machine throws ProgramEnd).
  [[noreturn]] void run();

  // The name screen: fills first_name and last_name with the names the record keeps.
  void ask_names();
  // The tutor list: hands over to the chosen tutor once its record is saved, or stops;
  // returns only when a new student is to be asked for, with the names cleared.
  void choose_tutor();

 private:
  void start_screen();
  void say(std::string_view message);
  // The three ways of knowing the student.
  void type_names();
  void pick_listed_name();
  void greet_login_student();
  // Asks the listed student for their PIN; false when they went back to the list or gave up,
  // with `notice` saying what to do then.
  bool check_pin(const drillkit::ListedStudent& student, std::string& notice);
  // The student as the screen names them: the list's names for a listed student.
  std::string shown_name() const;
  // The names the record keeps for the account's student: the list's short forms when the
  // list has a student of the account's names.
  drillkit::RecordNames login_record_names() const;

  drillkit::Machine& machine_;
  drillkit::HandOver& record_;
  LauncherSetup setup_;
};

}  // namespace menu
