#pragma once
// The four tutors and the launcher: who each tutor is, stated once for every program that
// names, starts, lists or records one.

#include <array>
#include <cstddef>
#include <string_view>

namespace drillkit {

enum class Tutor { timesign, numline, worth, balance };

struct TutorIdentity {
  Tutor tutor;
  std::string_view name;  // the program's name, by which the launcher starts it
  // The number of its results in the student file and the score table.
  int program_number;
  std::string_view topic;  // its line in the launcher's list
  // The names of its options, in the order of its option menu; an empty name ends the list.
  std::array<std::string_view, 4> option_names;
  // What its level 1 and level 2 results are for, as the launcher lists them; empty: the
  // tutor records level 1 only.
  std::array<std::string_view, 2> level_names;
  // The option that shows worked examples: the student watches them and answers nothing, so
  // its runs are no results.
  int demonstration_option;
};

// In program-number order, which is also the order of the launcher's list.
inline constexpr std::array<TutorIdentity, 4> tutor_registry = {{
    {.tutor = Tutor::numline,
     .name = "numline",
     .program_number = 1,
     .topic = "Adding and subtracting",
     .option_names = {"Watch a worked example", "Practice on the number line", "Take a quiz", ""},
     .level_names = {},
     .demonstration_option = 1},
    {.tutor = Tutor::timesign,
     .name = "timesign",
     .program_number = 2,
     .topic = "Multiplying and dividing",
     .option_names = {"Watch a worked example", "Practice with counters", "Take a quiz", ""},
     .level_names = {},
     .demonstration_option = 1},
    {.tutor = Tutor::worth,
     .name = "worth",
     .program_number = 3,
     .topic = "Evaluating expressions",
     .option_names = {"Watch a worked example", "Practice step by step", "Step-by-step test",
                      "Answer-only test"},
     .level_names = {"step-by-step test", "answer-only test"},
     .demonstration_option = 1},
    {.tutor = Tutor::balance,
     .name = "balance",
     .program_number = 4,
     .topic = "Solving equations",
     .option_names = {"Watch a worked example", "Practice step by step",
                      "Quiz with help after a miss", "Test on your own"},
     .level_names = {"quiz with help", "test on your own"},
     .demonstration_option = 1},
}};

const TutorIdentity& tutor_identity(Tutor tutor);
std::string_view tutor_name(Tutor tutor);
int program_number(Tutor tutor);
// How many options its option menu offers: 3 or 4.
int option_count(Tutor tutor);

// The tutors in the registry's order.
inline constexpr std::array<Tutor, tutor_registry.size()> all_tutors = [] {
  std::array<Tutor, tutor_registry.size()> tutors{};
  for (std::size_t i = 0; i < tutors.size(); ++i) tutors[i] = tutor_registry[i].tutor;
  return tutors;
}();

inline constexpr std::string_view menu_program = "menu";

}  // namespace drillkit
