/*
 * Pairs each tutor with the function that draws its title and looks the pair up.
 */
#include "title_designs.h"

#include <stdexcept>

namespace title_art {

namespace {

using drillkit::Tutor;

constexpr TitleDesign designs[] = {
    {Tutor::timesign, draw_timesign_title},
    {Tutor::numline, draw_numline_title},
    {Tutor::worth, draw_worth_title},
    {Tutor::balance, draw_balance_title},
};

}  // namespace

const TitleDesign& title_design(Tutor tutor) {
  for (const TitleDesign& design : designs)
    if (design.tutor == tutor) return design;
  // A tutor without a row in the table ends up here, so a new one needs its row.
  throw std::out_of_range("no title design for that tutor");
}

}  // namespace title_art
