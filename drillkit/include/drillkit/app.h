#pragma once
// The main of every program: the command line of the contract, the platform it asks for,
// the hand-over record, and the outputs written at every ending.

#include <functional>
#include <string_view>

#include "drillkit/class_folder.h"
#include "drillkit/handover.h"
#include "drillkit/machine.h"
#include "drillkit/tutor.h"

namespace drillkit {

class Drill;

struct ProgramInfo {
  std::string_view name;         // program name, also the window title
  std::string_view description;  // one line for --help
  Tutor default_record_for;      // the tutor whose default record to build without a file
};

// Runs `body` with a ready machine, the record and the class folder of the settings; returns
// the exit status.
int run_program(int argc, char** argv, const ProgramInfo& info,
                const std::function<void(Machine&, HandOver&, const ClassFolder&)>& body);

// The main of a tutor program: the lesson with its drill.
int run_tutor(int argc, char** argv, Tutor tutor, Drill& drill);

}  // namespace drillkit
