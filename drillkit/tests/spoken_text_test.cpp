/*
 * Compares number_words and spoken_text with tables of printed text and the words a listener
 * should hear for it.
 */
#include "drillkit/spoken_text.h"

#include <gtest/gtest.h>

namespace drillkit {
namespace {

TEST(SpokenText, NumbersInWords) {
  struct Case {
    long number;
    std::string_view words;
  };
  // Tens and units are joined by a hyphen, hundreds and thousands follow without an "and", and an
  // empty group is passed over: 1'000'001 has no thousands and goes straight from million to one.
  const Case cases[] = {
      {0, "zero"},
      {7, "seven"},
      {13, "thirteen"},
      {20, "twenty"},
      {38, "thirty-eight"},
      {-6, "negative six"},
      {100, "one hundred"},
      {105, "one hundred five"},
      {999, "nine hundred ninety-nine"},
      {1000, "one thousand"},
      {2024, "two thousand twenty-four"},
      {1'000'001, "one million one"},
  };
  for (const auto& c : cases) EXPECT_EQ(number_words(c.number), c.words) << c.number;
}

TEST(SpokenText, TheScreensTextsAsTheyAreReadAloud) {
  struct Case {
    std::string_view printed;
    std::string_view spoken;
  };
  // One sign can have several readings, chosen by what stands around it. In "3 - -5" the first
  // dash follows a number and is minus, the second stands directly before one and is negative; in
  // "(1-4)" it is "to". An X between numbers is times, but the x of "5x" stays a letter. Brackets
  // are dropped, double spaces become one and blanks at the end go.
  const Case cases[] = {
      {"-6 X 7 = ", "negative six times seven equals"},
      {"Multiply: 2 X 6 = 12", "Multiply: two times six equals twelve"},
      {"(5 X 7) + 3.", "five times seven plus three."},
      {"Evaluate 5x + 3 when x = 7.", "Evaluate five x plus three when x equals seven."},
      {"5x + 3 = 38", "five x plus three equals thirty-eight"},
      {"-3 + -5 =", "negative three plus negative five equals"},
      {"3 - -5", "three minus negative five"},
      {"= -35", "equals negative thirty-five"},
      {"Move -3.  (To the left)", "Move negative three. To the left"},
      {"Your choice? (1-4) ", "Your choice? one to four"},
      {"How many problems? (2-10)", "How many problems? two to ten"},
      {"1. Watch a worked example", "one. Watch a worked example"},
      {"Shall I show you this one? (Y/N) ", "Shall I show you this one? yes or no"},
      {"You got 2.5 right in 4 tries, Ann.  That's 63%.",
       "You got two point five right in four tries, Ann. That's sixty-three percent."},
      {"Subtract _?_ from each side. ", "Subtract blank from each side."},
      {"Divide each side by ___ ?", "Divide each side by blank?"},
      {"Drill and practice, step by step", "Drill and practice, step by step"},
      {"Pre-algebra for Zo\x89", "Pre-algebra for Zo\x89"},  // letters of code page 437 stay
      {"X marks the spot", "X marks the spot"},              // an X that is no times sign
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(spoken_text(c.printed), c.spoken) << c.printed;
}

}  // namespace
}  // namespace drillkit
