// How the launcher knows the student: a typed name found whatever its case, the record's field
// width, a name picked from the class list, PINs, and the names of the student's account.
#include <gtest/gtest.h>

#include "drillkit/pin_check.h"
#include "launcher_run.h"

namespace {

using menu_testing::LauncherRun;
using menu_testing::student_record;

// A hash of 1234 made by another PBKDF2-HMAC-SHA256 (Python's hashlib), with few iterations so
// that the table below stays quick.
constexpr const char* hash_of_1234 =
    "pbkdf2-sha256$1000$AAECAwQFBgcICQoLDA0ODw==$IkDqKiJ1SjxGEDVu+OTXrPJa8qw9LRGGbel6i3gSxSw=";

// Four students for the tests below. Zoé is added before Bob although the screen lists Bob first,
// so the order on the screen cannot be just the order of adding. Alexandra alone has a short first
// name, which lets a test tell the record's name from the one shown.
drillkit::ClassList smith_class(bool pins) {
  drillkit::ClassList list;
  list.pins = pins;
  for (auto [first, last, short_first] :
       {std::tuple{"Alexander", "Smith", ""}, std::tuple{"Alexandra", "Smith", "Alexana"},
        std::tuple{"Zoé", "Müller", ""}, std::tuple{"Bob", "Ng", ""}})
    EXPECT_EQ(drillkit::add_to_class_list(list, {first, last, short_first, "", ""}), "");
  // Both Smiths get the PIN 1234. Bob gets none, which the test of a student without a PIN relies
  // on.
  if (pins) {
    list.students[0].pin_hash = hash_of_1234;
    list.students[1].pin_hash = hash_of_1234;
  }
  return list;
}

TEST_F(LauncherRun, ATypedNameIsTheReturningStudentsWhateverItsCase) {
  struct Case {
    const char* keys;
    const char* first;  // as handed over
    const char* last;
  };
  // Keys are written in UTF-8, but names are handed over in code page 437, where é is 0x82 and ü
  // is 0x81.
  const Case cases[] = {
      {"ann{enter}lee{enter}", "Ann", "Lee"},
      {"ANN{enter}LEE{enter}", "Ann", "Lee"},
      {"zoé{enter}MÜLLER{enter}", "Zo\x82", "M\x81ller"},
      {"ann{enter}O'Neil{enter}", "ann", "O'Neil"},  // no such student: as typed
      {"Ann{enter}LEE-NG{enter}", "Ann", "Lee-Ng"},
      {"ANNA{enter}lee{enter}", "ANNA", "LEE"},  // the first that differs in case only
      {"Anna{enter}lee{enter}", "Anna", "lee"},  // the exact record comes first
  };
  // The order counts: "ANNA lee" matches neither of the last two records exactly, and ANNA LEE
  // wins because it is written before Anna lee.
  write_student_file({student_record("Lee", "Ann", std::string(32, '0')),
                      student_record("M\x81ller", "Zo\x82", std::string(32, '0')),
                      student_record("Lee-Ng", "Ann", std::string(32, '0')),
                      student_record("LEE", "ANNA", std::string(32, '0')),
                      student_record("lee", "Anna", std::string(32, '0'))});
  for (const Case& c : cases) {
    // The record outlives a run, so without a fresh one the names found in one case would be
    // carried into the next.
    record = drillkit::default_handover(drillkit::Tutor::numline);
    EXPECT_EQ(run(c.keys), "out of keys") << c.keys;
    EXPECT_EQ(record.first_name, c.first) << c.keys;
    EXPECT_EQ(record.last_name, c.last) << c.keys;
    EXPECT_EQ(row(9), "  Student: " + drillkit::cp437_to_utf8(std::string(c.first)) + " " +
                          drillkit::cp437_to_utf8(std::string(c.last)))
        << c.keys;
  }
}

// The first name keeps 7 characters: "Christopher" has 11, so p, h, e and r beep. The last name
// keeps 15 of the 18 in "Montgomery-Wallace", which gives 3 beeps. Each run has a new machine, so
// the counts do not add up.
TEST_F(LauncherRun, ALetterBeyondTheRecordsFieldIsRefusedWithABeep) {
  EXPECT_EQ(run("Christopher"), "out of keys");
  EXPECT_EQ(row(13), "  First name: Christo");
  EXPECT_EQ(beeps(), 4) << "one for each letter the record cannot keep";
  EXPECT_EQ(run("Ann{enter}Montgomery-Wallace{enter}"), "out of keys");
  EXPECT_EQ(record.last_name, "Montgomery-Wall");
  EXPECT_EQ(beeps(), 3);
}

TEST_F(LauncherRun, ANameWithNoLetterIsRefused) {
  EXPECT_EQ(run("-{enter}"), "out of keys");
  EXPECT_EQ(row(25), "  A name needs at least one letter.");
  EXPECT_EQ(row(13), "  First name: -_") << "the student is still typing it";
  // A refused text stays in the field: the hyphen becomes part of "-Jo", and the apostrophe and
  // its blank, not trimmed on refusal, take two Backspaces before "Ng" can be typed.
  EXPECT_EQ(run("-{enter}Jo{enter}' {enter}{bs}{bs}Ng{enter}"), "out of keys");
  EXPECT_EQ(record.first_name, "-Jo");
  EXPECT_EQ(record.last_name, "Ng");
}

TEST_F(LauncherRun, TheStudentPicksTheirNameFromTheClassList) {
  class_list_ = smith_class(false);
  EXPECT_EQ(run(""), "out of keys");
  EXPECT_EQ(row(10), "  Welcome! Please pick your name.");
  // In the order of the names as shown.
  EXPECT_EQ(row(12), "  \u2192 Alexander Smith");
  EXPECT_EQ(row(13), "    Alexandra Smith");
  EXPECT_EQ(row(14), "    Bob Ng");
  EXPECT_EQ(row(15), "    Zoé Müller");

  // One step down from Alexander, the first choice, is Alexandra.
  EXPECT_EQ(run("{down}{enter}"), "out of keys");
  EXPECT_EQ(record.first_name, "Alexana") << "the record's own short form";
  EXPECT_EQ(record.last_name, "Smith");
  EXPECT_EQ(row(9), "  Student: Alexandra Smith");

  // The run before left a student in the record; a fresh one brings the list up again.
  record = drillkit::default_handover(drillkit::Tutor::numline);
  // The z moves the choice to Zoé. The x is refused, so the typed text stays "z" and the choice
  // does not move.
  EXPECT_EQ(run("zx"), "out of keys");
  EXPECT_EQ(row(15), "  \u2192 Zoé Müller");
  EXPECT_EQ(row(23), "  Typed: z");
  EXPECT_EQ(beeps(), 1) << "no name goes on with x";
  // After the pick, 2 starts the second tutor, and the record saved for it has the names in code
  // page 437.
  EXPECT_EQ(run("zo{enter}2"), "hand to timesign");
  EXPECT_EQ(saved_.back().first_name, "Zo\x82");
  EXPECT_EQ(saved_.back().last_name, "M\x81ller");
}

// The record holds only the short "Alexana", so the full first name on the screen has to come from
// the class list. Key 5 then leads back to the list for another student.
TEST_F(LauncherRun, AStudentBackFromATutorIsShownByTheListsNames) {
  class_list_ = smith_class(false);
  record.first_name = "Alexana";
  record.last_name = "Smith";
  EXPECT_EQ(run(""), "out of keys");
  EXPECT_EQ(row(9), "  Student: Alexandra Smith");
  EXPECT_EQ(run("5"), "out of keys");
  EXPECT_EQ(row(10), "  Welcome! Please pick your name.");
}

// Each case starts with an Enter that picks the first name, Alexander Smith, and is then asked for
// his PIN. The table covers a right PIN, a wrong one, a right one after a wrong one, a short one,
// Esc, and three wrong ones, which send the student back to the list.
TEST_F(LauncherRun, APinIsAskedAfterThePickAndChecked) {
  struct Case {
    const char* keys;  // after picking Alexander Smith
    const char* ending;
    int message_row_shows;  // 25
    const char* message;
    const char* row_10;
  };
  const Case cases[] = {
      {"1234{enter}", "out of keys", 25, "", "  Student: Alexander Smith"},
      {"1234{enter}1", "hand to numline", 25, "", "  Student: Alexander Smith"},
      {"1235{enter}", "out of keys", 25, "  That PIN is not right. Try again.",
       "  Hello, Alexander Smith!"},
      {"1235{enter}1234{enter}", "out of keys", 25, "", "  Student: Alexander Smith"},
      {"123{enter}", "out of keys", 25, "  A PIN has four digits.", "  Hello, Alexander Smith!"},
      {"12{esc}", "out of keys", 25, "", "  Welcome! Please pick your name."},
      {"1111{enter}2222{enter}3333{enter}", "out of keys", 25,
       "  Forgot your PIN? Ask your teacher.", "  Welcome! Please pick your name."},
  };
  for (const Case& c : cases) {
    class_list_ = smith_class(true);
    record = drillkit::default_handover(drillkit::Tutor::numline);
    EXPECT_EQ(run(std::string("{enter}") + c.keys), c.ending) << c.keys;
    EXPECT_EQ(row(c.message_row_shows), c.message) << c.keys;
    // The student's line stands on row 9 once the PIN is accepted; the greeting and the welcome
    // stand on row 10.
    const int title_row = std::string_view(c.row_10).starts_with("  Student") ? 9 : 10;
    EXPECT_EQ(row(title_row), c.row_10) << c.keys;
  }
  class_list_ = smith_class(true);
  // Three digits typed: three stars, and the underscore where the fourth goes.
  EXPECT_EQ(run("{enter}123"), "out of keys");
  EXPECT_EQ(row(13), "  Your PIN: ***_") << "a PIN is never shown";
}

TEST_F(LauncherRun, AStudentWithoutAPinYetIsSentToTheTeacher) {
  class_list_ = smith_class(true);
  // The letter b finds Bob, who has no PIN though the list asks for them. He is not let in, so the
  // record's name stays empty.
  EXPECT_EQ(run("b{enter}"), "out of keys");
  EXPECT_EQ(row(10), "  Welcome! Please pick your name.");
  EXPECT_EQ(row(25), "  You have no PIN yet. Ask your teacher.");
  EXPECT_EQ(record.first_name, "");
}

TEST_F(LauncherRun, TheAccountsNamesAreTakenAndTheStudentGreeted) {
  login_names_ = drillkit::LoginNames{"Zoé", "Müller"};
  // With no key pressed at all, the account's names are already in the record, changed to code
  // page 437.
  EXPECT_EQ(run(""), "out of keys");
  EXPECT_EQ(row(10), "  Welcome, Zoé Müller!");
  EXPECT_EQ(record.first_name, "Zo\x82");
  EXPECT_EQ(run("x"), "out of keys");
  EXPECT_EQ(row(9), "  Student: Zoé Müller");
  // Without an account, 5 leads to the choice of another student; here it only gives advice.
  EXPECT_EQ(run("x5"), "out of keys");
  EXPECT_EQ(row(25), "  Another student logs in as themselves.");
  EXPECT_EQ(row(9), "  Student: Zoé Müller") << "the student stays";

  // Back from a tutor with the account's names: no greeting again.
  EXPECT_EQ(run(""), "out of keys");
  EXPECT_EQ(row(9), "  Student: Zoé Müller");
  // With other names in the record (a tutor started with --first-name): the account's.
  record.first_name = "Bob";
  // Only the first name was changed, so one name that differs is enough for the account's names to
  // be put back.
  EXPECT_EQ(run("x"), "out of keys");
  EXPECT_EQ(record.first_name, "Zo\x82");
}

TEST_F(LauncherRun, TheAccountOfAListedStudentRecordsUnderTheListsShortForms) {
  class_list_ = smith_class(true);
  // The account's names differ from the list's in case, yet the student is found: the record gets
  // the list's "Alexana" and "Smith", while the screen keeps the account's spelling. Alexandra has
  // a PIN in this list, but it is not asked for.
  login_names_ = drillkit::LoginNames{"alexandra", "SMITH"};
  EXPECT_EQ(run("x"), "out of keys");
  EXPECT_EQ(record.first_name, "Alexana");
  EXPECT_EQ(record.last_name, "Smith");
  EXPECT_EQ(row(9), "  Student: alexandra SMITH") << "no PIN: the account is the student's own";
}

}  // namespace
