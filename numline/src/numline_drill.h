#pragma once
// The drill of numline: a run of additions and subtractions of signed integers worked on a
// number line, demonstrated (option 1), guided (option 2) or tested (option 3).

#include "add_sub_problem.h"
#include "drillkit/builtin_list.h"
#include "drillkit/lesson.h"

namespace numline {

class NumlineDrill : public drillkit::StepDrill {
 public:
  NumlineDrill();

  // The title picture's 440 words, the height first; numline has no fixed texts.
  drillkit::BuiltInList& built_in_list() override { return built_in_list_; }
  // Problem 1 of a run is a subtraction, and the operations alternate from there.
  void make_problem(drillkit::Lesson& lesson) override;
  // The number line, the statement and its frame.
  void show_problem(drillkit::Lesson& lesson) override;
  drillkit::Continuation run_option(drillkit::Lesson& lesson) override;

 private:
  // The demonstration and the quiz (which may replay it) say whether the student stopped the
  // run with Esc at one of the demonstration's continue prompts.
  drillkit::Continuation run_demonstration(drillkit::Lesson& lesson);
  drillkit::Continuation demonstrate_addition(drillkit::Lesson& lesson);
  drillkit::Continuation demonstrate_subtraction(drillkit::Lesson& lesson);
  void run_guided(drillkit::Lesson& lesson);
  void guide_addition(drillkit::Lesson& lesson);
  void guide_subtraction(drillkit::Lesson& lesson);
  // Where option 2 asks for the answer, shows it and corrects a wrong one.
  struct GuidedRows {
    int prompt_row;
    int answer_row;
    int correction_row;
  };
  void take_guided_answer(drillkit::Lesson& lesson, GuidedRows rows, int slot);
  drillkit::Continuation run_quiz(drillkit::Lesson& lesson);

  // "I'll plot the first point." on `first_row`, a pause, and the point of the first number.
  void plot_first_point(drillkit::Lesson& lesson, int first_row);
  // Sets x2_ to where the move by the number in `move_slot` from the first number ends.
  void aim_move(int move_slot);
  // The answer of `slot` in the answer column of `row`, read aloud with the statement.
  void show_answer(drillkit::Lesson& lesson, int row, int slot) const;
  // The typed answer's value; at most `max_length` of the characters "-+0123456789".
  float read_answer(drillkit::Lesson& lesson, std::size_t max_length);
  // The statement as shown and the answer in `slot`, opened in the history.
  void begin_history_problem(drillkit::Lesson& lesson, int slot) const;

  drillkit::BuiltInList built_in_list_;
  AddSubProblem problem_;
  Operation operation_ = Operation::subtraction;
  int x1_ = 0;           // pixel column of the first number
  int x2_ = 0;           // pixel column of the answer
  bool replay_ = false;  // run_quiz has the demonstration work a missed problem
};

}  // namespace numline
