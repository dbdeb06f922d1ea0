// The teacher's view's changes to the class list: what each writes, what it refuses and leaves
// as it was, and the students it hands back to mend.
#include "class_list_edit.h"

#include <gtest/gtest.h>

#include "drillkit_testing/files.h"
#include "drillkit_testing/scratch_folder.h"

namespace drillkit {
namespace {

using drillkit_testing::read_file;
using drillkit_testing::write_file;

// A stored hash of the form every reader takes (its PIN does not matter here).
const std::string a_pin_hash =
    "pbkdf2-sha256$1000$AAECAwQFBgcICQoLDA0ODw==$IkDqKiJ1SjxGEDVu+OTXrPJa8qw9LRGGbel6i3gSxSw=";

// Takes the first name before the last, while remove_listed_student and set_listed_pin_hash take
// the last name first. Short forms left out stay empty here, to be made from the names when the
// student is added.
ListedStudent student(std::string first, std::string last, std::string record_first = {},
                      std::string record_last = {}) {
  return {std::move(first), std::move(last), std::move(record_first), std::move(record_last), {}};
}

// The students as "First Last (short first, short last)", for readable comparisons.
std::vector<std::string> described(const std::vector<ListedStudent>& students) {
  // Shows that a PIN hash is kept but not which one, so a comparison of these lines does not
  // notice one hash replaced by another.
  std::vector<std::string> lines;
  for (const ListedStudent& s : students)
    lines.push_back(s.first_name + " " + s.last_name + " (" + s.record_first_name + ", " +
                    s.record_last_name + ")" + (s.pin_hash.empty() ? "" : " PIN"));
  return lines;
}

// A new scratch folder holds no list until list_of or write_file makes one, which the tests of a
// first student and a new folder rely on. stored() reads the file back, so that a test can hold
// what is on disk against the list in the answer.
class ClassListEditTest : public ::testing::Test {
 protected:
  // Writes a list of these students (PINs as asked) as the class folder's.
  void list_of(const std::vector<ListedStudent>& students, bool pins = false) {
    // Students go in through add_to_class_list, so their short forms are made as they would be for
    // a teacher. The function must return void, because the ASSERT macros leave it with a plain
    // return.
    ClassList list{pins, {}};
    for (const ListedStudent& s : students) ASSERT_EQ(add_to_class_list(list, s), "");
    ASSERT_EQ(write_class_list(list_file, list), "");
  }
  // An empty answer can also mean that there was no reading, so the error is checked as well.
  std::vector<std::string> stored() {
    std::string error;
    const auto reading = read_class_list(list_file, error);
    EXPECT_EQ(error, "");
    return reading ? described(reading->list.students) : std::vector<std::string>{};
  }

  drillkit_testing::ScratchFolder scratch;
  std::filesystem::path list_file = scratch / "CLASSLIST.CSV";
  std::filesystem::path imported_file = scratch / "imported";
};

// "Alexander" and "Alexandra" are both cut to the 7 letters "Alexand", so with the same last name
// they would share one record. Case does not set records apart: "alexand SMITH" clashes with
// "Alexand Smith". A short form the teacher typed is not cut to fit: "Alexandr", with 8 letters,
// is refused and handed back as typed.
TEST_F(ClassListEditTest, AddingRefusesASharedRecordAndTakesAShortFormOfItsOwn) {
  struct Case {
    const char* name;
    ListedStudent added;
    bool written;
    std::string message;                // a part of it
    std::vector<std::string> left_out;  // handed back to mend
  };
  const Case cases[] = {
      {"another student", student("Bob", "Ng"), true, "Added Bob Ng (record \"Bob Ng\").", {}},
      {"a record another student has",
       student("Alexandra", "Smith"),
       false,
       "Not added: \"Alexandra Smith\" would share the record \"Alexand Smith\" with \"Alexander "
       "Smith\": give one of them a short first name of its own (at most 7 letters, for example "
       "\"Alexana\")",
       {"Alexandra Smith (Alexand, Smith)"}},
      {"the same names in another case",
       student("alexander", "SMITH"),
       false,
       "would share the record",
       {"alexander SMITH (alexand, SMITH)"}},
      {"the short form suggested",
       student("Alexandra", "Smith", "Alexana"),
       true,
       "Added Alexandra Smith (record \"Alexana Smith\").",
       {}},
      {"a short form the record cannot keep",
       student("Alexandra", "Smith", "Alexandr"),
       false,
       "longer than the 7 letters the record keeps",
       {"Alexandra Smith (Alexandr, Smith)"}},
  };
  for (const Case& c : cases) {
    // The list is written anew for each case, since a case that succeeds adds a student the next
    // one must not meet.
    list_of({student("Alexander", "Smith")});
    const std::string before = read_file(list_file);
    const ClassListEdit edit = add_listed_student(list_file, c.added);
    EXPECT_EQ(edit.written, c.written) << c.name;
    EXPECT_NE(edit.message.find(c.message), std::string::npos) << c.name << ": " << edit.message;
    EXPECT_EQ(described(edit.left_out), c.left_out) << c.name;
    // A refused addition gives one fault for the one student handed back, and a successful one
    // gives neither.
    EXPECT_EQ(edit.faults.size(), c.left_out.size()) << c.name;
    if (c.written) {
      EXPECT_EQ(edit.list.students.size(), 2u) << c.name;
      // The answer's list must match the file after the write; its two students are Alexander and
      // the one added.
      EXPECT_EQ(described(edit.list.students), stored()) << c.name;
    } else {
      EXPECT_EQ(read_file(list_file), before) << c.name << ": the file stays as it was";
    }
  }
}

// No list file exists yet, so the addition has to create it. The accented names fit their fields,
// so the short forms equal the names, and a list made this way starts with PINs off.
TEST_F(ClassListEditTest, TheFirstStudentMakesTheList) {
  const ClassListEdit edit = add_listed_student(list_file, student("Zoé", "Müller"));
  EXPECT_TRUE(edit.written);
  EXPECT_EQ(stored(), std::vector<std::string>{"Zoé Müller (Zoé, Müller)"});
  EXPECT_FALSE(edit.list.pins);
}

// Each case starts from a list with Ann Lee alone, so a file that adds nothing must leave exactly
// her. Added students are not simply put at the end in file order: Alexander Smith, first in his
// file, stands after Bob Ng on the list.
TEST_F(ClassListEditTest, ImportingATeachersFile) {
  struct Case {
    const char* name;
    std::string csv;
    bool written;
    std::string message;
    std::vector<std::string> list;  // the list afterwards
    std::vector<std::string> left_out;
    std::vector<std::string> faults;
  };
  const std::vector<std::string> ann_only = {"Ann Lee (Ann, Lee)"};
  // Faults and students left out need not pair up. The unclosed quote gives a fault but no student
  // to mend, so that file has two faults and "Left out: 1"; a missing header gives a fault and
  // leaves out nobody. In the last case the spaces alone are 1048576 bytes, the limit, and the
  // header line puts the file over it. The hash case would show " PIN" after Bob Ng if his hash
  // were taken.
  const Case cases[] = {
      {"a spreadsheet's own columns",
       "First Name;Last Name;Class\r\nChristopher;Robinson;7A\r\nAnn;Lee;7A\r\n",
       true,
       "class.csv: students added to the list: 1. Already on it: 1. Left out: 0.",
       {"Ann Lee (Ann, Lee)", "Christopher Robinson (Christo, Robinson)"},
       {},
       {}},
      {"the students of the list again, in another case",
       "first_name,last_name\nANN,lee\n",
       false,
       "class.csv: students added to the list: 0. Already on it: 1. Left out: 0.",
       ann_only,
       {},
       {}},
      {"two students of the file would share a record: the first is added",
       "first_name,last_name\nAlexander,Smith\nBob,Ng\nAlexandra,Smith\n",
       true,
       "students added to the list: 2. Already on it: 0. Left out: 1.",
       {"Ann Lee (Ann, Lee)", "Bob Ng (Bob, Ng)", "Alexander Smith (Alexand, Smith)"},
       {"Alexandra Smith (Alexand, Smith)"},
       {"class.csv: \"Alexandra Smith\" would share the record \"Alexand Smith\" with "
        "\"Alexander Smith\": give one of them a short first name of its own (at most 7 letters, "
        "for example \"Alexana\") or a short last name (at most 15)"}},
      {"a student without a first name, and a quote never closed",
       "first_name,last_name\n,Ng\nBob,\"Ng\n",
       false,
       "students added to the list: 0. Already on it: 0. Left out: 1.",
       ann_only,
       {" Ng (, Ng)"},
       {"class.csv, line 3: a quote is never closed",
        "class.csv: \" Ng\": the first name is missing"}},
      {"a student of the file would share a listed student's record",
       "first_name,last_name,record_first_name\nAnnabel,Lee,Ann\n",
       false,
       "students added to the list: 0. Already on it: 0. Left out: 1.",
       ann_only,
       {"Annabel Lee (Ann, Lee)"},
       {"class.csv: \"Annabel Lee\" would share the record \"Ann Lee\" with \"Ann Lee\": give one "
        "of them a short first name of its own (at most 7 letters) or a short last name (at most "
        "15)"}},
      {"PIN hashes of another class are not taken",
       "first_name,last_name,pin_hash\nBob,Ng," + a_pin_hash + "\n",
       true,
       "students added to the list: 1.",
       {"Ann Lee (Ann, Lee)", "Bob Ng (Bob, Ng)"},
       {},
       {}},
      {"no header",
       "Bob,Ng\n",
       false,
       "students added to the list: 0.",
       ann_only,
       {},
       {"class.csv, line 1: the first line must name the columns, first_name and last_name "
        "among them"}},
      {"an empty file",
       "",
       false,
       "class.csv: This file is empty; nothing was imported.",
       ann_only,
       {},
       {}},
      {"a file longer than a list can be",
       "first_name,last_name\n" + std::string(1 << 20, ' '),
       false,
       "class.csv: longer than a class list can be (1048576 bytes); not read",
       ann_only,
       {},
       {}},
  };
  for (const Case& c : cases) {
    list_of({student("Ann", "Lee")});
    write_file(imported_file, c.csv);
    const ClassListEdit edit = import_class_list(list_file, imported_file, "class.csv");
    EXPECT_EQ(edit.written, c.written) << c.name;
    // The message is searched for a part, as some cases give only its counts.
    EXPECT_NE(edit.message.find(c.message), std::string::npos) << c.name << ": " << edit.message;
    EXPECT_EQ(stored(), c.list) << c.name;
    EXPECT_EQ(described(edit.list.students), c.list) << c.name;
    EXPECT_EQ(described(edit.left_out), c.left_out) << c.name;
    // Compared whole and in order: the fault of the file's own line comes before that of the
    // student who could not be added.
    EXPECT_EQ(edit.faults, c.faults) << c.name;
  }
}

// Without short forms in the file the names alone decide, so Annabel counts as listed although her
// record is "Annabe", and "ann,LEE" matches Ann Lee. "annabe" equals the list's short form but for
// case, so she is passed over again. "Anna" differs from it, so that line is added as a student
// with a record of her own.
TEST_F(ClassListEditTest, TheSameFileAgainAfterAShortFormWasGivenOnTheList) {
  struct Case {
    const char* name;
    std::string csv;
    int added;
    int already_listed;
  };
  const Case cases[] = {
      {"no short forms in the file", "first_name,last_name\nAnnabel,Lee\nann,LEE\n", 0, 2},
      {"the list's short forms", "first_name,last_name,record_first_name\nAnnabel,Lee,annabe\n", 0,
       1},
      {"short forms of the file's own",
       "first_name,last_name,record_first_name\nAnnabel,Lee,Anna\n", 1, 0},
  };
  for (const Case& c : cases) {
    // "Annabel" would be "Annabel" in the record, but the teacher gave her "Annabe".
    list_of({student("Ann", "Lee"), student("Annabel", "Lee", "Annabe")});
    write_file(imported_file, c.csv);
    const ClassListEdit edit = import_class_list(list_file, imported_file, "class.csv");
    // Compares the whole message, so a student counted under the wrong heading fails here.
    EXPECT_EQ(edit.message, "class.csv: students added to the list: " + std::to_string(c.added) +
                                ". Already on it: " + std::to_string(c.already_listed) +
                                ". Left out: 0.")
        << c.name;
    // Two students are listed before the import, so "Anna" makes three and the other cases leave
    // two.
    EXPECT_EQ(edit.list.students.size(), 2u + static_cast<std::size_t>(c.added)) << c.name;
  }
}

// The list is written once and the steps run on the same file, each starting from what the one
// before left. Their order matters: a PIN can be set only after the step that turns PINs on, and
// the last step needs Ann's PIN to be there to forget.
TEST_F(ClassListEditTest, PinsOnAndOff) {
  list_of({student("Ann", "Lee"), student("Bob", "Ng")});
  struct Step {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing; a_pin_hash is at
    // namespace scope and needs no capture.
    ClassListEdit (*change)(const std::filesystem::path&);
    bool written;
    std::string message;
    std::vector<std::string> list;
  };
  const std::vector<std::string> no_pins = {"Ann Lee (Ann, Lee)", "Bob Ng (Bob, Ng)"};
  const std::vector<std::string> ann_has_one = {"Ann Lee (Ann, Lee) PIN", "Bob Ng (Bob, Ng)"};
  // "1234" is refused when the list is to be written, so the message begins "not written" and
  // Ann's PIN stays in the file. "Bo" does not find Bob: the short form has to match as a whole,
  // not by its beginning.
  const Step steps[] = {
      {"a PIN while PINs are off",
       [](const auto& file) { return set_listed_pin_hash(file, "Lee", "Ann", a_pin_hash); }, false,
       "PINs are off for this class: turn them on first.", no_pins},
      {"on", [](const auto& file) { return switch_class_pins(file, true); }, true, "PINs are on",
       no_pins},
      {"on again", [](const auto& file) { return switch_class_pins(file, true); }, false,
       "PINs are on already.", no_pins},
      {"a PIN set",
       [](const auto& file) { return set_listed_pin_hash(file, "Lee", "Ann", a_pin_hash); }, true,
       "Set the PIN of Ann Lee.", ann_has_one},
      {"a hash that is not one",
       [](const auto& file) { return set_listed_pin_hash(file, "Ng", "Bob", "1234"); }, false,
       "not written: \"Bob Ng\": the PIN hash is not one of the form pbkdf2-sha256$...",
       ann_has_one},
      {"a student not on the list",
       [](const auto& file) { return set_listed_pin_hash(file, "Ng", "Bo", a_pin_hash); }, false,
       "No student with the record \"Bo Ng\" is on the list; nothing was changed.", ann_has_one},
      {"off forgets every PIN", [](const auto& file) { return switch_class_pins(file, false); },
       true, "PINs are off; every PIN is forgotten.", no_pins},
  };
  for (const Step& step : steps) {
    const ClassListEdit edit = step.change(list_file);
    EXPECT_EQ(edit.written, step.written) << step.name;
    EXPECT_NE(edit.message.find(step.message), std::string::npos)
        << step.name << ": " << edit.message;
    // Read from the file after refused steps too, which must leave it as the step before did.
    EXPECT_EQ(stored(), step.list) << step.name;
  }
}

// The student is found by the short form, "Alexana", and not by the full first name, so Alexander
// with the near record "Alexand" stays. Asking again finds nobody: that is an answer with its own
// message, and the file is not written.
TEST_F(ClassListEditTest, TakingAStudentOffTheList) {
  list_of({student("Alexander", "Smith"), student("Alexandra", "Smith", "Alexana")});
  ClassListEdit edit = remove_listed_student(list_file, "Smith", "Alexana");
  EXPECT_TRUE(edit.written);
  EXPECT_EQ(edit.message, "Took Alexandra Smith off the list (the results stay).");
  EXPECT_EQ(stored(), std::vector<std::string>{"Alexander Smith (Alexand, Smith)"});
  edit = remove_listed_student(list_file, "Smith", "Alexana");
  EXPECT_FALSE(edit.written);
  EXPECT_EQ(edit.message,
            "No student with the record \"Alexana Smith\" is on the list; nothing was changed.");
}

// The line "-,Ng" stays in the file as long as the list is merely shown. A change writes back the
// usable students alone, so the line is gone from the file afterwards, and the answer to that
// change is the last to carry its fault and student.
TEST_F(ClassListEditTest, AStoredListsUnusableLinesAreShownWithEveryAnswerUntilWrittenOut) {
  write_file(list_file, "first_name,last_name\r\nAnn,Lee\r\n-,Ng\r\n");
  const std::vector<std::string> fault = {
      "CLASSLIST.CSV, line 3: \"- Ng\": the first name has no "
      "letter"};
  ClassListEdit edit = shown_class_list(list_file);
  EXPECT_FALSE(edit.written);
  EXPECT_EQ(described(edit.list.students), std::vector<std::string>{"Ann Lee (Ann, Lee)"});
  EXPECT_EQ(edit.faults, fault);
  EXPECT_EQ(described(edit.left_out), std::vector<std::string>{"- Ng (-, Ng)"});

  edit = add_listed_student(list_file, student("Bo", "Ng"));
  EXPECT_TRUE(edit.written);
  EXPECT_EQ(edit.faults, fault) << "the teacher sees it with the change that writes it out";
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(stored(), (std::vector<std::string>{"Ann Lee (Ann, Lee)", "Bo Ng (Bo, Ng)"}));
  EXPECT_EQ(shown_class_list(list_file).faults, std::vector<std::string>{});
}

// A missing list is an ordinary start, with no message, while a link is refused even though its
// target is a good list.
TEST_F(ClassListEditTest, ANewFolderHasAnEmptyListAndALinkIsNotRead) {
  ClassListEdit edit = shown_class_list(list_file);
  EXPECT_EQ(edit.message, "");
  EXPECT_TRUE(edit.list.students.empty());

  write_file(scratch / "elsewhere.csv", "first_name,last_name\nAnn,Lee\n");
  // create_symlink throws if the name is taken, so this also relies on shown_class_list not having
  // created the file.
  std::filesystem::create_symlink(scratch / "elsewhere.csv", list_file);
  edit = add_listed_student(list_file, student("Bob", "Ng"));
  EXPECT_FALSE(edit.written);
  EXPECT_NE(edit.message.find("is a symbolic link; not read"), std::string::npos) << edit.message;
  // The file behind the link must be untouched: the addition may not write through the link
  // either.
  EXPECT_EQ(read_file(scratch / "elsewhere.csv"), "first_name,last_name\nAnn,Lee\n");
}

}  // namespace
}  // namespace drillkit
