/*
 * Lays out a problem by turning text columns into pixel positions, eight pixels to a column. The
 * frame and the underline both work from the start column computed here, which must agree with
 * where print_centered puts the text, or they drift off it. Only the work box depends on the
 * option.
 */
#include "problem_screen.h"

#include <string>

namespace worth {

namespace {

// The start column that print_centered gives a text of this length.
int centered_start_column(int length) {
  // Integer division drops the half: a statement of 27 characters starts in column 21 - 13 = 8.
  return 21 - length / 2;
}

constexpr int answer_test_option = 4;
constexpr int statement_row = 9;
constexpr int work_line_row = 14;
constexpr int work_line_column = 14;

}  // namespace

void frame_problem_text(drillkit::Screen& screen, int length, int start_column) {
  // Start column 8 and length 27 give 48 and 227: the frames surround x 48 to 275, and the text
  // fills 56 to 271.
  const int left = 8 * start_column - 16;
  const int width = 8 * length + 11;
  for (int i = 1; i <= 3; ++i) {
    screen.line(left - i, 60 - i, left + width + i, 79 + i, i, drillkit::Shape::outline);
  }
}

void underline_expression(drillkit::Screen& screen, int expression_length, int start_column) {
  // With the statement in column 8 the expression starts in column 17, whose left edge is at 16 *
  // 8 = 128, the same as 8 * 8 + 64.
  const int x0 = 8 * start_column + 64;
  screen.line(x0, 75, x0 + 8 * expression_length, 76, 2, drillkit::Shape::outline);
}

void draw_work_box(drillkit::Screen& screen, int option) {
  const bool low_box = option == answer_test_option;
  const int top = low_box ? 96 : 100;
  const int bottom = low_box ? 120 : 148;
  for (int i = 1; i <= 3; ++i) {
    screen.line(85 - i, top - i, 225 + i, bottom + i, 2, drillkit::Shape::outline);
  }
}

void show_substitution_problem(drillkit::Lesson& lesson, const SubstitutionProblem& problem) {
  lesson.clear_from_row(8);
  const std::string statement = problem_statement(problem);
  const int length = static_cast<int>(statement.size());
  lesson.print_centered(statement_row, statement);
  lesson.say(statement);
  const int start_column = centered_start_column(length);
  frame_problem_text(lesson.screen, length, start_column);
  underline_expression(lesson.screen, static_cast<int>(expression_text(problem).size()),
                       start_column);
  draw_work_box(lesson.screen, lesson.state.option);
  lesson.screen.locate(work_line_row, work_line_column);
  lesson.screen.print_line(work_line(problem));
  lesson.say(work_line(problem));
}

}  // namespace worth
