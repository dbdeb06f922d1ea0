#pragma once
// The launcher: asks who the student is, lists the tutors with the student's progress, and
// hands the record to the chosen tutor.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "drillkit/handover.h"
#include "drillkit/machine.h"
#include "drillkit/student_file.h"

namespace menu {

struct LauncherSetup {
  std::filesystem::path student_file{drillkit::student_file_name};
  // Whether the program of that name can be started.
  std::function<bool(std::string_view)> program_available;
  // Saves the record for the tutor to read; says why when it cannot.
  std::function<std::optional<std::string>(const drillkit::HandOver&)> save_record;
  // On a device joined to a school server: brings the student's record in the class file up
  // to date from the server's class record, before the tutor list shows it. Empty: nothing.
  std::function<void(drillkit::HandOver&)> update_progress;
};

class Launcher {
 public:
  Launcher(drillkit::Machine& machine, drillkit::HandOver& record, LauncherSetup setup)
      : machine_(machine), record_(record), setup_(std::move(setup)) {}

  // Goes straight to the tutor list when the record names a student, else asks for one first.
  // Ends by handing over to a tutor or by stopping (Machine throws ProgramEnd).
  [[noreturn]] void run();

  // The name screen: fills first_name and last_name.
  void ask_names();
  // The tutor list: hands over to the chosen tutor once its record is saved, or stops;
  // returns only when a new student is to be asked for, with the names cleared.
  void choose_tutor();

 private:
  void start_screen();
  void say(std::string_view message);

  drillkit::Machine& machine_;
  drillkit::HandOver& record_;
  LauncherSetup setup_;
};

}  // namespace menu
