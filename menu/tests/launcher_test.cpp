/*
 * Plays key strings into the launcher and checks what the student would see and what would be
 * kept. Each run() starts from the fixture's record and returns how it ended: the keys ran out, a
 * tutor was handed the record, or the student stopped. After that, row() reads the screen by its
 * row number, counted from 1. The record carries over from one run() to the next within a test, so
 * a first name left in it makes the next run open at the tutor list instead of the name question.
 */
#include "launcher.h"

#include "launcher_run.h"

namespace {

using drillkit::Tutor;
using menu_testing::LauncherRun;
using menu_testing::row_of;
using menu_testing::student_record;

TEST_F(LauncherRun, AsksForTheNameWhenTheRecordHasNone) {
  EXPECT_EQ(run(""), "out of keys");
  EXPECT_EQ(row(10), "  Welcome! Please type your name.");
  EXPECT_EQ(row(13), "  First name: _");
  // The last name is not asked for until the first has been accepted, so its row is still blank.
  EXPECT_EQ(row(15), "");
}

TEST_F(LauncherRun, ShowsTheNameAsItIsTypedAndEdited) {
  // The field keeps seven letters: the second l and the final e of Annabelle are dropped, and the
  // backspace then takes the l of Annabel, which leaves Annabe and brings the cursor back.
  EXPECT_EQ(run("Annabelle{bs}"), "out of keys");
  EXPECT_EQ(row(13), "  First name: Annabe_");
  EXPECT_EQ(run("Annabel"), "out of keys");
  EXPECT_EQ(row(13), "  First name: Annabel") << "a full name shows no cursor";
}

TEST_F(LauncherRun, EmptyEnterAdvisesTheStudentUntilTheyType) {
  const std::string advice = "  Please type your name first.";
  struct Case {
    const char* keys;
    std::string message_row;
  };
  // The advice goes as soon as a letter is typed or the student goes back a field. It stays after
  // a key that changes nothing, such as {left} in an empty field.
  const Case cases[] = {
      {"{enter}", advice},        {"{enter}{enter}", advice},     {"{enter}A", ""},
      {"A{bs}{enter}", advice},   {"A{bs}{enter}{left}", advice}, {"Ann{enter}{enter}", advice},
      {"Ann{enter}{enter}S", ""}, {"Ann{enter}{enter}{up}", ""},
  };
  // The record is not reset between cases. That works because a first name is kept out of it until
  // the last name is accepted too; otherwise the next case would open at the tutor list.
  for (const Case& c : cases) {
    EXPECT_EQ(run(c.keys), "out of keys") << c.keys;
    EXPECT_EQ(row(25), c.message_row) << c.keys;
  }
  EXPECT_EQ(run("{enter}Ann{enter}{enter}Smith"), "out of keys");
  EXPECT_EQ(row(13), "  First name: Ann");
  EXPECT_EQ(row(15), "  Last name:  Smith_");
}

TEST_F(LauncherRun, UpOrEscGoesBackFromTheLastNameToTheFirst) {
  for (const std::string back : {"{up}", "{esc}"}) {
    // The previous pass left Bob Smith in the record, which would skip the name questions.
    record = drillkit::default_handover(Tutor::numline);
    EXPECT_EQ(run("Ann{enter}Sm" + back), "out of keys") << back;
    EXPECT_EQ(row(13), "  First name: Ann_") << back;
    EXPECT_EQ(row(15), "  Last name:  Sm") << back;
    // Going back keeps both texts: three backspaces clear Ann, Bob replaces it, and Enter returns
    // to the waiting Sm, which ith completes to Smith.
    EXPECT_EQ(run("Ann{enter}Sm" + back + "{bs}{bs}{bs}Bob{enter}ith{enter}"), "out of keys");
    EXPECT_EQ(record.first_name, "Bob") << back;
    EXPECT_EQ(record.last_name, "Smith") << back;
    EXPECT_EQ(row(9), "  Student: Bob Smith") << back;
  }
  // There is nothing before the first name.
  record = drillkit::default_handover(Tutor::numline);
  EXPECT_EQ(run("An{up}{esc}n{enter}"), "out of keys");
  EXPECT_EQ(row(13), "  First name: Ann");
  EXPECT_EQ(row(15), "  Last name:  _");
}

TEST_F(LauncherRun, NamesKeepTheirAccentedLetters) {
  EXPECT_EQ(run("Zoé{enter}Müller{enter}"), "out of keys");
  EXPECT_EQ(record.first_name, "Zo\x82");  // code page 437's e with acute
  // The escape ends at the l because that is no hex digit. Before a letter from a to f the literal
  // would have to be split.
  EXPECT_EQ(record.last_name, "M\x81ller");
  EXPECT_EQ(row(9), "  Student: Zoé Müller");
}

TEST_F(LauncherRun, NamesLeadToTheTutorList) {
  EXPECT_EQ(run("Ann{enter}O'Neil-Smith{enter}"), "out of keys");
  EXPECT_EQ(record.first_name, "Ann");
  EXPECT_EQ(record.last_name, "O'Neil-Smith");
  EXPECT_EQ(row(9), "  Student: Ann O'Neil-Smith");
  EXPECT_EQ(row(10), "  Which tutor would you like?");
}

TEST_F(LauncherRun, AKnownStudentGoesStraightToTheList) {
  record.first_name = "Ann";
  record.last_name = "Smith";
  EXPECT_EQ(run(""), "out of keys");
  EXPECT_EQ(row(10), "  Which tutor would you like?");
  EXPECT_EQ(row(24), "  Your choice? (1-6)");
}

TEST_F(LauncherRun, ListsTheTutorsWithTheStudentsProgress) {
  // Bob shares Ann's last name and comes first with different scores, so the rows below match only
  // if the lookup uses the first name as well.
  write_student_file({
      student_record("Smith", "Bob", std::string(32, '5')),
      student_record("Smith", "Ann", "05040000030200001008000006010505"),
  });
  record.first_name = "Ann";
  record.last_name = "Smith";
  EXPECT_EQ(run(""), "out of keys");
  const std::vector<std::string> expected = {
      row_of({{3, "1."}, {6, "Adding and subtracting"}, {32, "passed"}}),
      row_of({{3, "2."}, {6, "Multiplying and dividing"}, {32, "tried"}}),
      row_of({{3, "3."}, {6, "Evaluating expressions"}}),
      row_of({{8, "step-by-step test"}, {32, "passed"}}),
      row_of({{8, "answer-only test"}, {32, "not tried"}}),
      row_of({{3, "4."}, {6, "Solving equations"}}),
      row_of({{8, "quiz with help"}, {32, "tried"}}),
      row_of({{8, "test on your own"}, {32, "passed"}}),
      "",
      "  5. A new student",
      "  6. Stop",
  };
  for (int i = 0; i < int(expected.size()); ++i) {
    // The list starts at row 12, so the eleven entries cover rows 12 to 22, with row 20 blank.
    EXPECT_EQ(row(12 + i), expected[static_cast<std::size_t>(i)]) << "row " << 12 + i;
  }
}

TEST_F(LauncherRun, ProgressComesFromTheStudentFileNotTheRecord) {
  const std::string file_before = student_record("Smith", "Ann", std::string(32, '9'));
  write_student_file({file_before});
  struct Case {
    const char* first;
    const char* status;
  };
  // The lookup is case-sensitive: ann does not find Ann's record and counts as a student without
  // progress.
  for (const Case c : {Case{"Ann", "passed"}, Case{"ann", "not tried"}, Case{"Zoe", "not tried"}}) {
    record = drillkit::default_handover(Tutor::numline);
    record.first_name = c.first;
    record.last_name = "Smith";
    // This status contradicts the student file, and no case may show it.
    record.score_table[1][1][drillkit::item_status] = drillkit::status_tried;
    EXPECT_EQ(run(""), "out of keys");
    // The status stands at column 32, which is index 31 in the string.
    EXPECT_EQ(row(12).substr(31), c.status) << c.first;
  }
  // The file still holds just its one record, so looking up an unknown student adds nothing.
  EXPECT_EQ(std::filesystem::file_size(folder_ / "STUDENTS.DAT"), file_before.size());
}

TEST_F(LauncherRun, HandsTheChosenTutorItsOptionNames) {
  record.first_name = "Ann";
  // The keys x, 0, 7 and 9 are no choices and are passed over; 3 picks the tutor.
  EXPECT_EQ(run("x0793"), "hand to worth");
  EXPECT_EQ(record.option_names, drillkit::default_handover(Tutor::worth).option_names);
  EXPECT_EQ(record.first_name, "Ann");
  ASSERT_EQ(saved_.size(), 1u);
  EXPECT_EQ(saved_.back(), record) << "the tutor gets the record as it was saved";
}

TEST_F(LauncherRun, ARecordThatCannotBeSavedIsSaidAndTheStudentStays) {
  record.first_name = "Ann";
  save_fault_ = "no room";
  EXPECT_EQ(run("2"), "out of keys");
  EXPECT_EQ(row(25), "  Sorry, your record cannot be saved.");
  EXPECT_EQ(row(24), "  Your choice? (1-6) 2");
  EXPECT_TRUE(saved_.empty());
  save_fault_.reset();
  EXPECT_EQ(run("2"), "hand to timesign") << "the student can try again";
  ASSERT_EQ(saved_.size(), 1u);
  EXPECT_EQ(saved_.back().option_names, drillkit::default_handover(Tutor::timesign).option_names);
  save_fault_ = "no room";
  // The 2 fails to save and leaves the list open, so the 6 after it is still read.
  EXPECT_EQ(run("26"), "stop") << "or stop";
}

TEST_F(LauncherRun, AMissingTutorIsSaidAndTheListStaysUsable) {
  missing_ = {"timesign", "balance"};
  record.first_name = "Ann";
  EXPECT_EQ(run("2"), "out of keys");
  EXPECT_EQ(row(24), "  Your choice? (1-6) 2");
  EXPECT_EQ(row(25), "  Sorry, the timesign tutor is missing.");
  EXPECT_EQ(row(12).substr(2, 2), "1.") << "the list is still there";
  // The 4 picks the other missing tutor, and the 1 after it still works. The option names must
  // then be those of the tutor that starts, not of one that was refused.
  EXPECT_EQ(run("41"), "hand to numline");
  EXPECT_EQ(record.option_names, drillkit::default_handover(Tutor::numline).option_names);
}

TEST_F(LauncherRun, ANewStudentIsAskedForTheirName) {
  record.first_name = "Ann";
  record.last_name = "Smith";
  EXPECT_EQ(run("5"), "out of keys");
  EXPECT_EQ(record.first_name, "");
  EXPECT_EQ(record.last_name, "");
  EXPECT_EQ(row(13), "  First name: _");
  // The run above emptied the record, so this one opens at the name question, where the 5 is
  // ignored as a digit.
  EXPECT_EQ(run("5Bob{enter}Jones{enter}"), "out of keys");
  EXPECT_EQ(row(9), "  Student: Bob Jones");
}

TEST_F(LauncherRun, StopEndsWithoutATutor) {
  record.first_name = "Ann";
  EXPECT_EQ(run("6"), "stop");
}

}  // namespace
