#include "title_designs.h"

#include <stdexcept>

namespace title_art {

namespace {

using drillkit::Tutor;
using std::to_string;

// Each header is worded as the committed file has it: the drills compile these files in, and
// a remade file must be the committed one byte for byte.
constexpr TitleDesign designs[] = {
    {Tutor::timesign, draw_timesign_title,
     [](const ListFacts& list) {
       return "// Made by tools/timesign_title: the title picture's words " +
              to_string(list.first_word) + " to " +
              to_string(list.first_word + list.word_count - 1) + ".\n";
     },
     true},
    {Tutor::numline, draw_numline_title,
     [](const ListFacts& list) {
       return "// numline title, " + to_string(list.size.width) + " x " +
              to_string(list.size.height) +
              ": the height, then the pixel words. Made by tools/numline_title.\n";
     },
     true},
    {Tutor::worth, draw_worth_title,
     [](const ListFacts&) {
       return std::string(
           "// worth's title picture below its four blank rows: made by tools/worth_title.\n"
           "// clang-format off\n");
     },
     true},
    {Tutor::balance, draw_balance_title,
     [](const ListFacts& list) {
       return "// balance's title picture: its " + to_string(list.word_count) +
              " pixel words from word " + to_string(list.first_word) +
              " on. Made by tools/balance_title; do not edit.\n";
     },
     false},
};

}  // namespace

const TitleDesign& title_design(Tutor tutor) {
  for (const TitleDesign& design : designs)
    if (design.tutor == tutor) return design;
  throw std::out_of_range("no title design for that tutor");
}

}  // namespace title_art
