// The teacher's class list commands of `students`, run as a teacher runs them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drillkit/class_list.h"
#include "drillkit/pin_check.h"
#include "drillkit_testing/files.h"
#include "drillkit_testing/program_run.h"
#include "drillkit_testing/scratch_folder.h"

namespace {

using drillkit_testing::ProgramOutput;

// Each test gets a scratch folder of its own and runs the built program inside it, so state passes
// from one run to the next only through the files left there. The tests judge a run by its exit
// status and its words on standard output and error, then read the list back with drillkit's own
// reader.
class ClassListProgram : public ::testing::Test {
 protected:
  // The input is what the program finds on its standard input; the PIN test is the one that gives
  // it.
  ProgramOutput run(const std::vector<std::string>& arguments,
                    std::optional<std::string> input = std::nullopt) const {
    return drillkit_testing::run_built_program({.program = DRILL_BIN_DIR "/students",
                                                .arguments = arguments,
                                                .folder = folder.path(),
                                                .input = std::move(input)});
  }
  // The list as the launcher reads it.
  drillkit::ClassList list() const {
    std::string error;
    // The fault is reported with EXPECT, because gtest's ASSERT macros need a function that
    // returns void. After a failed reading the test goes on with an empty list.
    const auto reading = drillkit::read_class_list(folder / "CLASSLIST.CSV", error);
    EXPECT_TRUE(reading) << error;
    return reading ? reading->list : drillkit::ClassList{};
  }
  // Gives each student as "First Last/record first name", such as "Alexandra Smith/Alexana", so
  // one comparison checks the names, the short forms and the order.
  std::vector<std::string> shown_names() const {
    std::vector<std::string> names;
    // The loop binds straight to a member of the returned list, which keeps the whole temporary
    // alive until the loop ends.
    for (const auto& s : list().students)
      names.push_back(s.first_name + " " + s.last_name + "/" + s.record_first_name);
    return names;
  }

  drillkit_testing::ScratchFolder folder;
};

TEST_F(ClassListProgram, AStudentWhoWouldShareARecordIsRefusedUntilGivenAShortForm) {
  EXPECT_EQ(run({"--add-student", "Smith", "Alexander"}).status, 0);
  // Both first names are cut to the seven letters "Alexand", so with the same last name they would
  // be one record. "Alexana" below is also seven letters and differs only in the last.
  const ProgramOutput clash = run({"--add-student", "Smith", "Alexandra"});
  EXPECT_EQ(clash.status, 1);
  EXPECT_NE(clash.err.find("\"Alexandra Smith\" would share the record \"Alexand Smith\" with "
                           "\"Alexander Smith\""),
            std::string::npos)
      << clash.err;
  const ProgramOutput given =
      run({"--add-student", "Smith", "Alexandra", "--short-first", "Alexana"});
  EXPECT_EQ(given.status, 0) << given.err;
  EXPECT_EQ(given.out, "Added Alexandra Smith (record \"Alexana Smith\").\n");
  EXPECT_EQ(shown_names(),
            (std::vector<std::string>{"Alexander Smith/Alexand", "Alexandra Smith/Alexana"}));
}

TEST_F(ClassListProgram, ATeachersSpreadsheetIsTakenWholeOrNotAtAll) {
  // A byte order mark, semicolons, CRLF ends, spaced headings and an extra column, all in one
  // file. The mark stands in a literal of its own, because the F of "First" would otherwise be
  // read as one more hex digit of the last escape.
  drillkit_testing::write_file(folder / "class.csv",
                               "\xEF\xBB\xBF"
                               "First Name;Last Name;Room\r\nZoé;Müller;7\r\nAnn;Lee;7\r\n");
  const ProgramOutput first = run({"--import-students", "class.csv"});
  EXPECT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(run({"--import-students", "class.csv"}).out, "Added 0 students from class.csv.\n")
      << "the same file again adds no one";
  drillkit_testing::write_file(folder / "more.csv",
                               "first_name,last_name\nBob,Ng\nANN,LEE\n-,Oh\n");
  const ProgramOutput refused = run({"--import-students", "more.csv"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("line 4: \"- Oh\": the first name has no letter"), std::string::npos)
      << refused.err;
  EXPECT_NE(refused.err.find("\"ANN LEE\" would share the record"), std::string::npos)
      << refused.err;
  EXPECT_EQ(shown_names(), (std::vector<std::string>{"Zoé Müller/Zoé", "Ann Lee/Ann"}))
      << "Bob is not added either";
}

TEST_F(ClassListProgram, APinIsReadFromStandardInputAndKeptOnlyAsAHash) {
  ASSERT_EQ(run({"--add-student", "Lee", "Ann"}).status, 0);
  // The student exists and the PIN has the right form, so only the switched off PINs can be the
  // reason for the refusal.
  const ProgramOutput off = run({"--set-pin", "Lee", "Ann"}, "2468\n");
  EXPECT_EQ(off.status, 1);
  EXPECT_NE(off.err.find("PINs are off"), std::string::npos) << off.err;
  ASSERT_EQ(run({"--pins", "on"}).status, 0);
  // Nothing at all, a digit too few, a digit too many, and a letter among the digits.
  for (const char* not_a_pin : {"", "246\n", "24680\n", "24a8\n"}) {
    const ProgramOutput refused = run({"--set-pin", "Lee", "Ann"}, not_a_pin);
    EXPECT_EQ(refused.status, 1) << not_a_pin;
    EXPECT_TRUE(list().students[0].pin_hash.empty()) << not_a_pin;
  }
  // The names match in any case, and the CRLF is no part of the PIN: the hash below must match the
  // bare "2468".
  const ProgramOutput set = run({"--set-pin", "LEE", "ann"}, "2468\r\n");
  EXPECT_EQ(set.status, 0) << set.err;
  const std::string hash = list().students[0].pin_hash;
  EXPECT_TRUE(drillkit::pin_matches("2468", hash)) << hash;
  EXPECT_FALSE(drillkit::pin_matches("2469", hash));
  const std::string file = drillkit_testing::read_file(folder / "CLASSLIST.CSV");
  EXPECT_EQ(file.find("2468"), std::string::npos) << "never the PIN itself";
  EXPECT_EQ((set.out + set.err).find("2468"), std::string::npos);
  EXPECT_EQ(run({"--class-list"}).out,
            "CLASSLIST.CSV: 1 students, PINs on\nAnn Lee  (record \"Ann Lee\")  PIN set\n");

  ASSERT_EQ(run({"--pins", "off"}).status, 0);
  EXPECT_FALSE(list().pins);
  EXPECT_EQ(drillkit_testing::read_file(folder / "CLASSLIST.CSV").find("pbkdf2"), std::string::npos)
      << "PINs off forgets every hash";
}

TEST_F(ClassListProgram, AListWithAFaultIsNotChangedUntilMended) {
  drillkit_testing::write_file(folder / "CLASSLIST.CSV",
                               "first_name,last_name\nAnn,Lee\nann,lee\nBob,Ng\n");
  const std::string before = drillkit_testing::read_file(folder / "CLASSLIST.CSV");
  for (const std::vector<std::string>& change :
       {std::vector<std::string>{"--add-student", "Oh", "Kim"},
        std::vector<std::string>{"--remove-student", "Ng", "Bob"},
        std::vector<std::string>{"--pins", "on"}}) {
    const ProgramOutput refused = run(change);
    EXPECT_EQ(refused.status, 1) << change[0];
    EXPECT_NE(refused.err.find("line 3: \"ann lee\" would share the record"), std::string::npos)
        << refused.err;
    EXPECT_EQ(drillkit_testing::read_file(folder / "CLASSLIST.CSV"), before) << change[0];
  }
  EXPECT_EQ(run({"--class-list"}).status, 1) << "the faults are said";
}

TEST_F(ClassListProgram, AStudentIsTakenOffTheListByTheirNames) {
  ASSERT_EQ(run({"--add-student", "Lee", "Ann"}).status, 0);
  ASSERT_EQ(run({"--add-student", "Ng", "Bob"}).status, 0);
  EXPECT_EQ(run({"--remove-student", "Oh", "Kim"}).status, 1);
  // Written in another case than the list has it, and still the same student.
  const ProgramOutput removed = run({"--remove-student", "lee", "ANN"});
  EXPECT_EQ(removed.status, 0) << removed.err;
  EXPECT_EQ(shown_names(), std::vector<std::string>{"Bob Ng/Bob"});
}

}  // namespace
