#pragma once
// How a program ends from wherever it is: one thrown type that unwinds out of the deepest
// wait (a key wait inside an answer inside a lesson) straight to the program's main, which
// catches it in one place, writes the outputs and turns its kind into the exit status.
//
// It is thrown only through the functions below, so that every ending is named where it
// happens. It deliberately does not derive from std::exception: code that catches
// std::exception to report a fault must never swallow an ordinary ending.

#include <string>
#include <string_view>

namespace drillkit {

enum class EndKind {
  stop,           // the student chose to stop
  hand_over,      // control goes to another program (named in `argument`)
  stop_message,   // stopped after a message such as "WORD TOO LONG" (in `argument`)
  window_closed,  // the student closed the window
  out_of_keys,    // headless: the script ran out while the program waited for a key
};

struct ProgramEnd {
  EndKind kind = EndKind::stop;
  std::string argument;
};

// The exit status of each kind, as the command-line contract fixes it. A hand-over's status
// is that of a failed one: when it succeeds the next program replaces this one, and its own
// status is what the caller sees.
int exit_status(EndKind kind);

[[noreturn]] void throw_stop();
[[noreturn]] void throw_hand_over(std::string_view program);
[[noreturn]] void throw_stop_message(std::string_view message);
[[noreturn]] void throw_window_closed();
[[noreturn]] void throw_out_of_keys();

}  // namespace drillkit
