// The built launcher run headless, as teachers' scripts and the tutors start it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "drillkit/default_handover.h"
#include "drillkit/handover_file.h"
#include "drillkit_testing/files.h"
#include "drillkit_testing/program_run.h"
#include "drillkit_testing/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> file_lines(const fs::path& file) {
  return drillkit_testing::text_lines(drillkit_testing::read_file(file));
}

// A program folder of its own holding the launcher and whatever a test adds.
class MenuProgram : public testing::Test {
 protected:
  // The launcher is copied so that the tutors beside it are just those a test puts into bin_. A
  // test that adds none therefore finds every tutor missing.
  MenuProgram() {
    fs::create_directories(bin_);
    fs::copy_file(MENU_PROGRAM, bin_ / "menu");
  }

  // Runs the launcher in the test folder with the arguments; the exit status.
  int run_menu(const std::vector<std::string>& arguments) {
    // The launcher runs with the test folder as its current folder, so relative names such as
    // screen.txt end up there. The whole output is kept because error_output() and the record dump
    // read it after the call.
    last_run_ = drillkit_testing::run_built_program(
        {.program = bin_ / "menu", .arguments = arguments, .folder = folder_.path()});
    return last_run_.status;
  }

  // Row (1..25) of the --screen-text file, trailing blanks removed.
  std::string screen_row(int row) const {
    const auto lines = file_lines(folder_ / "screen.txt");
    // A screen file that is too short gives a text that fails the comparison and names the row,
    // instead of an index past the end.
    if (int(lines.size()) < row) return "<no row " + std::to_string(row) + ">";
    std::string text = lines[static_cast<std::size_t>(row - 1)];
    // For a blank row find_last_not_of returns npos, and npos + 1 wraps to 0, so the whole text is
    // erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }

  std::string error_output() const { return last_run_.err; }

  // Must stay declared before bin_, whose initializer uses it.
  drillkit_testing::ScratchFolder folder_;
  fs::path bin_ = folder_ / "bin";
  drillkit_testing::ProgramOutput last_run_;
};

TEST_F(MenuProgram, SaysOnItsScreenThatATutorIsMissing) {
  // The keys end after the choice of a tutor that is not there. In these tests 3 is the status of
  // a run that stops without starting a tutor.
  EXPECT_EQ(
      run_menu({"--headless", "--keys", "Ann{enter}Smith{enter}2", "--screen-text", "screen.txt"}),
      3)
      << error_output();
  EXPECT_EQ(screen_row(9), "  Student: Ann Smith");
  EXPECT_EQ(screen_row(24), "  Your choice? (1-6) 2");
  EXPECT_EQ(screen_row(25), "  Sorry, the timesign tutor is missing.");
}

TEST_F(MenuProgram, HandBackKeepsTheStudentOrAsksForANewOne) {
  struct Case {
    const char* first_name;
    int row;
    const char* shown;
  };
  // The second case still has the last name Smith: an empty first name alone is enough to bring up
  // the name question.
  for (const Case c : {Case{"Ann", 10, "  Which tutor would you like?"},
                       Case{"", 10, "  Welcome! Please type your name."}}) {
    drillkit::HandOver record = drillkit::default_handover(drillkit::Tutor::balance);
    record.first_name = c.first_name;
    record.last_name = "Smith";
    std::string error;
    ASSERT_TRUE(drillkit::write_handover(folder_ / "record.bin", record, error)) << error;
    EXPECT_EQ(run_menu({"--headless", "--handover", "record.bin", "--screen-text", "screen.txt"}),
              3)
        << error_output();
    EXPECT_EQ(screen_row(c.row), c.shown) << "first name '" << c.first_name << "'";
  }
}

TEST_F(MenuProgram, AFirstNameOnTheCommandLineGoesStraightToTheList) {
  EXPECT_EQ(run_menu({"--headless", "--first-name", "Ann", "--last-name", "Smith", "--screen-text",
                      "screen.txt"}),
            3)
      << error_output();
  EXPECT_EQ(screen_row(9), "  Student: Ann Smith");
}

TEST_F(MenuProgram, StartsTheTutorWithTheRecordItBuilt) {
  // A stand-in for the tutor that notes how it was started.
  const fs::path tutor = bin_ / "numline";
  // The temporary stream closes at the end of this statement, so the script is complete before it
  // is started; Linux refuses to execute a file that is still open for writing. The script writes
  // its arguments, one to a line, into started.txt beside itself.
  std::ofstream(tutor) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/started.txt\"\n";
  // A file made by ofstream has no execute permission, and the launcher could not start it.
  fs::permissions(tutor, fs::perms::owner_all);

  // Nothing has written record.bin in this test, so the run begins with the name questions. The
  // dump below reads the record back under the same name.
  EXPECT_EQ(
      run_menu({"--headless", "--handover", "record.bin", "--keys", "Ann{enter}Smith{enter}1"}), 0)
      << error_output();
  const auto started_with = file_lines(bin_ / "started.txt");
  EXPECT_NE(std::find(started_with.begin(), started_with.end(), "--handover"), started_with.end());

  // An assertion, since parsing the output of a failed dump would throw and hide the error text.
  ASSERT_EQ(run_menu({"--dump-handover", "record.bin"}), 0) << error_output();
  const auto json = nlohmann::json::parse(last_run_.out);
  const drillkit::HandOver expected = drillkit::default_handover(drillkit::Tutor::numline);
  EXPECT_EQ(json["first_name"], "Ann");
  EXPECT_EQ(json["last_name"], "Smith");
  EXPECT_EQ(json["option_names"].get<std::vector<std::string>>(),
            std::vector<std::string>(expected.option_names.begin(), expected.option_names.end()));
  EXPECT_EQ(json["praise_words"][6], expected.praise_words[6]);
  EXPECT_EQ(json["next_step_names"][2], expected.next_step_names[2]);
  EXPECT_EQ(json["frame_picture"].get<std::vector<int>>(),
            std::vector<int>(expected.frame_picture.begin(), expected.frame_picture.end()));
  EXPECT_EQ(json["score_table"][2][1][5], drillkit::status_not_tried);
}

}  // namespace
