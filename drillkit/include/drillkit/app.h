#pragma once
// The main of every program: the command line of the contract, the platform it asks for,
// the hand-over record, and the outputs written at every ending.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "drillkit/class_folder.h"
#include "drillkit/handover.h"
#include "drillkit/machine.h"
#include "drillkit/school_server_setting.h"
#include "drillkit/tutor.h"

namespace drillkit {

class Drill;

struct ProgramInfo {
  std::string_view name;         // the program's own name, which the chain starts it by
  std::string_view description;  // one line for --help
  Tutor default_record_for;      // the tutor whose default record to build without a file
};

// What a program's body works with.
struct ProgramRun {
  Machine& machine;
  HandOver& record;
  const ClassFolder& class_folder;  // where the class file lives, from the settings
  // Saves the record where a hand-over passes it on, and says why when it cannot: so that a
  // program can tell the student and stay, instead of handing over a record it could not
  // save. At a hand-over the main saves the record itself unless it is unchanged since.
  std::function<std::optional<std::string>(const HandOver&)> save_record;
  // The same before starting a tutor (the launcher): the file also keeps the room for the
  // largest record the tutor can hand back, so that it always can. A program that finds no
  // such room says so and stays.
  std::function<std::optional<std::string>(const HandOver&)> save_record_for_a_tutor;
  // Headless: the fixed date of the answer history's time stamps; empty: the system's date.
  std::string headless_date;
  // The school server the answers go to, and the class; an empty address: none.
  SchoolServerSetting school_server;
  // The name the run was started as, which its messages begin with (see program_name.h).
  std::string program_name;
  // The settings files and variables as this run read them, for the settings of one program.
  const ClassFolderSources& settings;
};

// Runs `body` with a ready machine and record, ends the way the body ends (ProgramEnd), and
// returns the exit status. A hand-over writes the outputs, the record and the keys not read
// yet, then starts the next program in place of this one.
int run_program(int argc, char** argv, const ProgramInfo& info,
                const std::function<void(ProgramRun&)>& body);

// The main of a tutor program: the lesson with its drill.
int run_tutor(int argc, char** argv, Tutor tutor, Drill& drill);

}  // namespace drillkit
