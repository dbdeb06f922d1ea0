/*
 * Pins down how numbers become text and how text becomes a number again. Two tables give the exact
 * characters expected for chosen values, one for the form that keeps a place for the sign and one
 * for the form that drops it. The reader has a table of its own, with odd and broken texts, and a
 * final sweep feeds the output of both writers back through it, so the three functions must agree.
 */
#include "drillkit/number_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace drillkit {
namespace {

struct TextCase {
  float value;
  std::string text;
};

TEST(PrintedNumberText, PutsABlankWhereThePlusSignWouldBe) {
  // Negative zero prints like zero, without a minus. A fraction has no zero before its point, so
  // 0.5 gives " .5" and -0.25 gives "-.25". Seven digits still print in full, as 1234567 does,
  // while 1e7 needs eight and turns to the exponent form.
  for (const TextCase& c : std::vector<TextCase>{{7, " 7"},
                                                 {-7, "-7"},
                                                 {0, " 0"},
                                                 {-0.0f, " 0"},
                                                 {100, " 100"},
                                                 {-5, "-5"},
                                                 {72, " 72"},
                                                 {-324, "-324"},
                                                 {1234567, " 1234567"},
                                                 {0.5f, " .5"},
                                                 {-1.5f, "-1.5"},
                                                 {-0.25f, "-.25"},
                                                 {0.1f, " .1"},
                                                 {33.33333f, " 33.33333"},
                                                 {1e7f, " 1E+07"}}) {
    EXPECT_EQ(printed_number_text(c.value), c.text) << "value " << c.value;
  }
}

TEST(BareNumberText, DropsOnlyTheLeadingBlank) {
  for (const TextCase& c : std::vector<TextCase>{
           {7, "7"}, {-7, "-7"}, {0, "0"}, {72, "72"}, {-18, "-18"}, {0.5f, ".5"}}) {
    EXPECT_EQ(bare_number_text(c.value), c.text) << "value " << c.value;
  }
}

TEST(ValueOfText, ReadsASignAndTheLongestRunOfDigits) {
  struct Case {
    std::string text;
    float value;
  };
  // Leading blanks are skipped, then at most one sign is taken, and the digits must follow it at
  // once: "--5" and "- 2" both give 0. Reading stops at the first character that is no digit, so
  // "1.5" gives 1.
  for (const Case& c : std::vector<Case>{{"7", 7},
                                         {"-12", -12},
                                         {"5-", 5},
                                         {"-", 0},
                                         {"", 0},
                                         {" 3", 3},
                                         {"   -3", -3},
                                         {"+4", 4},
                                         {"--5", 0},
                                         {"+-5", 0},
                                         {"12x", 12},
                                         {"007", 7},
                                         {"x12", 0},
                                         {"1 2", 1},
                                         {"- 2", 0},
                                         {"   ", 0},
                                         {"1.5", 1}}) {
    EXPECT_EQ(value_of_text(c.text), c.value) << "text \"" << c.text << "\"";
  }
}

TEST(ValueOfText, ReadsBackEveryWholeNumberText) {
  for (int v = -400; v <= 400; ++v) {
    auto value = static_cast<float>(v);
    EXPECT_EQ(value_of_text(printed_number_text(value)), value);
    EXPECT_EQ(value_of_text(bare_number_text(value)), value);
  }
}

}  // namespace
}  // namespace drillkit
