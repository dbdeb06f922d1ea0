/*
 * Ends the program by throwing a ProgramEnd that carries the kind of end and a text, and turns
 * that kind into the process's exit status. The text is filled for a hand-over and a stop message
 * and empty for the rest.
 */
#include "drillkit/program_end.h"

namespace drillkit {

int exit_status(EndKind kind) {
  switch (kind) {
    case EndKind::stop:
    case EndKind::window_closed:
      return 0;
    case EndKind::out_of_keys:
      return 3;
    case EndKind::stop_message:
      return 4;
    case EndKind::hand_over:
      return 5;
  }
  // Reached when no case matches, so such a kind still yields a status.
  return 5;
}

void throw_stop() {
  throw ProgramEnd{EndKind::stop, {}};
}

void throw_hand_over(std::string_view program) {
  throw ProgramEnd{EndKind::hand_over, std::string(program)};
}

void throw_stop_message(std::string_view message) {
  throw ProgramEnd{EndKind::stop_message, std::string(message)};
}

void throw_window_closed() {
  throw ProgramEnd{EndKind::window_closed, {}};
}

void throw_out_of_keys() {
  throw ProgramEnd{EndKind::out_of_keys, {}};
}

}  // namespace drillkit
