#include "work_steps.h"

namespace balance {

namespace {

constexpr int equals_column = 22;
constexpr int right_column = 24;  // where the right side's two digits begin

}  // namespace

void write_subtraction(drillkit::Screen& screen, const LinearEquation& equation,
                       const WorkBox& box) {
  screen.locate(subtraction_row, 18);
  screen.print_line("- " + equation.constant_text());
  screen.locate(subtraction_row, right_column);
  screen.print_line("-" + equation.constant_text());
  box.draw_rule(screen);
}

void write_row_after_subtracting(drillkit::Screen& screen, const LinearEquation& equation) {
  screen.locate(subtracted_row, equation_column);
  screen.print_line(equation.coefficient_text() + equation.letter_text());
  screen.locate(subtracted_row, equals_column);
  // A number prints with a leading blank: one more blank keeps a one-digit product's digit
  // in the units column.
  screen.print(equation.product() < 10 ? "= " : "=");
  screen.print_number_line(static_cast<float>(equation.product()));
}

void write_row_after_dividing(drillkit::Screen& screen, const LinearEquation& equation) {
  screen.locate(divided_row, 16);
  screen.print(equation.letter_text());
  screen.locate(divided_row, equals_column);
  screen.print("=");
  screen.locate(divided_row, right_column);
  screen.print_number_line(static_cast<float>(equation.solution()));
}

}  // namespace balance
