/*
 * Works out ahead of a run which problems a seed gives and what to type for them. A generator of
 * its own is seeded like the machine's and makes the problems in the same order, so the run itself
 * isn't touched. The answer helpers then turn a problem into key text.
 */
#include "numline_rig.h"

#include <stdexcept>

#include "drillkit/number_text.h"

namespace numline_test {

using numline::AddSubProblem;

std::vector<AddSubProblem> predicted_problems(double seed, int count, int draws_between) {
  drillkit::Random random;
  random.seed(seed);
  std::vector<AddSubProblem> problems;
  for (int i = 0; i < count; ++i) {
    if (i > 0)
      for (int draw = 0; draw < draws_between; ++draw) random.next();
    problems.push_back(numline::make_add_sub_problem(random));
  }
  return problems;
}

double seed_where(const std::function<bool(const std::vector<AddSubProblem>&)>& wanted, int count,
                  int draws_between) {
  for (int seed = 1; seed < 100000; ++seed)
    if (wanted(predicted_problems(seed, count, draws_between))) return seed;
  throw std::logic_error("no seed gives the wanted problem");
}

// The slot follows from the problem's place in the run, so number must be the position at which
// the problem was generated.
std::string answer_of(const AddSubProblem& problem, int number) {
  return problem.text(numline::answer_slot(numline::operation_for(number)));
}

// One more than the answer: -1 gives "0", and 9 gives "10".
std::string wrong_answer_of(const AddSubProblem& problem, int number) {
  const int slot = numline::answer_slot(numline::operation_for(number));
  return drillkit::bare_number_text(problem.number(slot) + 1);
}

}  // namespace numline_test
