/*
 * Joins a problem's ready-made slot texts into the lines that are shown and spoken; a negative
 * second number simply follows the operator, as in "4 - -3 = ".
 */
#include "drill_texts.h"

namespace numline {

std::string statement_text(const AddSubProblem& problem, Operation operation) {
  const char* sign = operation == Operation::addition ? " + " : " - ";
  // At its longest, as in "-9 - -9 = ", this is ten characters; from column 24 the final blank
  // falls on column 33, where the answer is printed later.
  return problem.text(slot_first) + sign + problem.text(slot_second) + " = ";
}

std::string spoken_statement(const AddSubProblem& problem, Operation operation) {
  const char* sign = operation == Operation::addition ? " plus " : " minus ";
  return problem.text(slot_first) + sign + problem.text(slot_second);
}

std::string worked_second_line(const AddSubProblem& problem) {
  return problem.text(slot_first) + " + " + problem.text(slot_negated_second) + " =";
}

std::string guided_second_line(const AddSubProblem& problem) {
  return problem.text(slot_first) + " + " + problem.text(slot_negated_second) + "=";
}

std::string move_text(const AddSubProblem& problem, int move_slot) {
  // Zero would read as "right", but drawn numbers are not zero, and neither are their negations.
  const char* direction = problem.number(move_slot) < 0 ? "left" : "right";
  return "Move " + problem.text(move_slot) + ".  (To the " + direction + ")";
}

std::string rewriting_text(const AddSubProblem& problem) {
  return "Change the sign of " + problem.text(slot_second) + " and add.";
}

std::string answer_named_text(const std::string& answer) {
  return "The answer is " + answer + ".";
}

std::string correction_text(const std::string& answer) {
  return "The correct answer is " + answer + ".";
}

}  // namespace numline
