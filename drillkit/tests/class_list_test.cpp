// The class list: the rule that no two students share a record, the names it takes, its CSV
// text as the programs and teachers' spreadsheets write it, and its file.
#include "drillkit/class_list.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "drillkit_testing/files.h"
#include "drillkit_testing/scratch_folder.h"

namespace drillkit {
namespace {

// Short forms left empty ask add_to_class_list for the default ones. The PIN hash, the last
// member, is empty here.
ListedStudent student(std::string first, std::string last, std::string record_first = {},
                      std::string record_last = {}) {
  return {std::move(first), std::move(last), std::move(record_first), std::move(record_last), {}};
}

// Two students clash when their names are the same after the cut to the record's fields, 7 letters
// for the first name and 15 for the last, with case ignored. The full names may well differ.
TEST(ClassList, NoTwoStudentsShareARecord) {
  struct Case {
    const char* name;
    std::vector<ListedStudent> listed;
    ListedStudent added;
    const char* fault;  // a part of the fault, or "" when the student is added
  };
  // "Alexander" and "Alexandra" both cut to "Alexand", so the second is refused until it brings a
  // short form such as "Alexa". "Hernandez-Garcia" and "Hernandez-Garcias" both cut to
  // "Hernandez-Garci". A short form is compared with the others' record names, so "Alexa" is
  // refused when a student named Alexa Smith is listed.
  const Case cases[] = {
      {"other names", {student("Ann", "Lee")}, student("Bob", "Lee"), ""},
      {"first names alike in their first 7 letters",
       {student("Alexander", "Smith")},
       student("Alexandra", "Smith"),
       "\"Alexandra Smith\" would share the record \"Alexand Smith\" with \"Alexander Smith\""},
      {"the clash suggests a short first name of its own",
       {student("Alexander", "Smith")},
       student("Alexandra", "Smith"),
       "for example \"Alexana\""},
      {"a short form of its own",
       {student("Alexander", "Smith")},
       student("Alexandra", "Smith", "Alexa"),
       ""},
      {"the same names", {student("Ann", "Lee")}, student("Ann", "Lee"), "would share the record"},
      {"names that differ in case only",
       {student("Ann", "Lee")},
       student("ann", "LEE"),
       "would share the record"},
      {"accented letters in another case",
       {student("Zoé", "Müller")},
       student("ZOÉ", "MÜLLER"),
       "would share the record"},
      {"last names alike in their first 15 letters",
       {student("Ann", "Hernandez-Garcia")},
       student("Ann", "Hernandez-Garcias"),
       "would share the record \"Ann Hernandez-Garci\""},
      {"a short form that another's name already is",
       {student("Alexa", "Smith")},
       student("Alexandra", "Smith", "Alexa"),
       "would share the record \"Alexa Smith\" with \"Alexa Smith\""},
      {"blanks around a name do not count",
       {student("Ann", "Lee")},
       student(" Ann ", "Lee  "),
       "would share the record"},
      {"first names of 7 letters and more",
       {student("Christo", "Lee")},
       student("Christopher", "Lee"),
       "would share the record \"Christo Lee\""},
      {"the same first names and other last names",
       {student("Ann", "Lee"), student("Bob", "Ng")},
       student("Ann", "Ng"),
       ""},
  };
  for (const Case& c : cases) {
    ClassList list;
    for (const ListedStudent& listed : c.listed) ASSERT_EQ(add_to_class_list(list, listed), "");
    // A copy to compare with: a refused student must leave the whole list as it was, not only its
    // length.
    const ClassList before = list;
    const std::string fault = add_to_class_list(list, c.added);
    // The empty text needs a branch of its own, because find("") succeeds in any string and would
    // let every fault pass.
    if (std::string_view(c.fault).empty()) {
      EXPECT_EQ(fault, "") << c.name;
      EXPECT_EQ(list.students.size(), before.students.size() + 1) << c.name;
      // The check of the whole list must agree with the check made when one student is added,
      // since a list can also be filled without add_to_class_list.
      EXPECT_TRUE(class_list_faults(list).empty()) << c.name;
    } else {
      EXPECT_NE(fault.find(c.fault), std::string::npos) << c.name << ": " << fault;
      EXPECT_EQ(list, before) << c.name << ": a refused student is not added";
    }
  }
}

TEST(ClassList, NamesAndShortFormsThatCannotBeKept) {
  struct Case {
    ListedStudent added;
    const char* fault;
  };
  // Full names and short forms have different rules. A full name may hold up to 30 characters, so
  // 31 is one too many, and needs at least one letter. A short form must fit its field and keep to
  // letters the record can hold: "Œuvre" is fine as a last name once "Oeuvre" is given for the
  // record. A short form left empty is checked after the default is filled in, which is why "王"
  // fails as a short last name that nobody typed.
  const Case cases[] = {
      {student("", "Lee"), "the first name is missing"},
      {student("Ann", ""), "the last name is missing"},
      {student("-", "Lee"), "the first name has no letter"},
      {student("Ann", "' -"), "the last name has no letter"},
      {student("Ann", "=HYPERLINK(1)"), "a spreadsheet takes for a formula"},
      {student("Ann\x01", "Lee"), "has a control character"},
      {student("Ann\xff", "Lee"), "is not valid UTF-8"},
      {student(std::string(31, 'a'), "Lee"), "longer than 30 characters"},
      {student("Ann", "Lee", "Annabelle"), "\"Annabelle\" is longer than the 7 letters"},
      {student("Ann", "Lee", "Ann2"), "other than the letters, blanks, apostrophes and hyphens"},
      {student("Ann", "Lee", "", "Lee-"), ""},
      {student("Ann", "Lee", "'-'"), "the short first name \"'-'\" has no letter"},
      // The default short form of a name that the tutors' screen cannot show.
      {student("Ann", "王"), "the short last name \"王\" has a character other than"},
      {student("Zoé", "Œuvre", "", "Oeuvre"), ""},
  };
  for (const Case& c : cases) {
    ClassList list;
    const std::string fault = add_to_class_list(list, c.added);
    if (std::string_view(c.fault).empty()) {
      EXPECT_EQ(fault, "") << c.added.first_name << " " << c.added.last_name;
    } else {
      // Only a part of the message is compared, so its other wording can change without touching
      // these cases.
      EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
      EXPECT_TRUE(list.students.empty()) << fault;
    }
  }
}

// The stored short forms stay in UTF-8 for the list, while the function record_first_name gives
// the bytes for the record. Adding also trims the full name, so "Mary Jo  " is kept as "Mary Jo".
TEST(ClassList, DefaultShortFormsAreTheNamesCutToTheRecord) {
  ClassList list;
  ASSERT_EQ(add_to_class_list(list, student("Christopher", "Montgomery-Wallace")), "");
  ASSERT_EQ(add_to_class_list(list, student("Zoé", "Müller")), "");
  ASSERT_EQ(add_to_class_list(list, student("Mary Jo  ", "Lee")), "");
  EXPECT_EQ(list.students[0].record_first_name, "Christo");
  EXPECT_EQ(list.students[0].record_last_name, "Montgomery-Wall");
  EXPECT_EQ(list.students[1].record_first_name, "Zoé");
  // "é" is two bytes in UTF-8 and the single byte 0x82 in code page 437, so the name takes three
  // bytes in the record.
  EXPECT_EQ(record_first_name(list.students[1]), "Zo\x82");  // as the record keeps it
  EXPECT_EQ(list.students[2].first_name, "Mary Jo");
  EXPECT_EQ(default_short_form("Mary Josephine", 7), "Mary Jo");
  // The cut at 4 gives "Ann " with a blank at its end, which is then dropped.
  EXPECT_EQ(default_short_form("Ann Mari", 4), "Ann") << "no blank at the end";
}

// The list shows the record as the tutors write it: a letter that code page 437 lacks is its
// nearest letters there (Þ is TH), and the field is cut after that.
TEST(ClassList, DefaultShortFormsHoldTheLettersTheRecordHolds) {
  // Only letters that code page 437 lacks are replaced: in "Dvořák" the ř becomes r and the á
  // stays. The replacing comes before the cut, so "Þórhildur" becomes "THórhildur" and then
  // "THórhil", 7 letters in the record's form.
  const struct {
    std::string name;
    std::size_t width;
    std::string short_form;
  } cases[] = {
      {"Petrović", 15, "Petrovic"},
      {"Łucja", 7, "Lucja"},
      {"Dvořák", 15, "Dvorák"},
      {"Zoë", 7, "Zoë"},
      {"Þórhildur", 7, "THórhil"},  // one letter becomes two, then the field is cut
      {"王", 7, "王"},              // no letter to take its place: a short form is asked for
  };
  for (const auto& c : cases)
    EXPECT_EQ(default_short_form(c.name, c.width), c.short_form) << c.name;
  ClassList list;
  EXPECT_EQ(add_to_class_list(list, student("Ann", "Petrović")), "");
  EXPECT_EQ(list.students[0].record_last_name, "Petrovic");
  // "Petrović" is already held as "Petrovic", so the plain spelling falls on the same record
  // although the full names differ.
  EXPECT_NE(add_to_class_list(list, student("Ann", "Petrovic")), "") << "the same record";
  // "Þórhild" has 7 letters as typed but becomes "THórhild" with 8 in the record. A short form
  // given by hand is refused in that case, where a default one would be cut.
  EXPECT_NE(add_to_class_list(list, student("Þórhildur", "Jónsdóttir", "Þórhild")), "")
      << "a short form that the record would hold longer than its field";
}

// Both functions take the last name first, then the first name, and these are the record's short
// names: Alexander is found as "Alexand".
TEST(ClassList, FindsAndRemovesAStudentByTheRecordsNames) {
  ClassList list;
  ASSERT_EQ(add_to_class_list(list, student("Alexander", "Smith")), "");
  ASSERT_EQ(add_to_class_list(list, student("Alexandra", "Smith", "Alexana")), "");
  const ListedStudent* found = find_listed_student(list, "Smith", "Alexana");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->first_name, "Alexandra");
  // The lookup minds the case, unlike the check for clashes, which treats "smith" and "Smith" as
  // one name.
  EXPECT_EQ(find_listed_student(list, "smith", "Alexana"), nullptr) << "the record's exact names";
  EXPECT_TRUE(remove_from_class_list(list, "Smith", "Alexand"));
  // The second call finds nobody and returns false; it must not take the other Smith, whose record
  // is "Alexana".
  EXPECT_FALSE(remove_from_class_list(list, "Smith", "Alexand"));
  ASSERT_EQ(list.students.size(), 1u);
  EXPECT_EQ(list.students[0].first_name, "Alexandra");
}

TEST(ClassList, TextReadsBackAsWritten) {
  ClassList list;
  list.pins = true;
  // The names hold what CSV has to quote: a comma in "O'Neil, Jr." and double quotes in the third
  // first name. A field written without quoting would come back split or changed.
  list.students = {
      student("Ann", "Lee"),
      student("Zoé", "O'Neil, Jr.", "Zoé", "O'Neil"),
      student("Mary \"MJ\"", "Lee-Ng"),
  };
  // The list is filled directly, so nothing has set the empty short forms. The reader does fill
  // them in, and without this loop the list read back would differ from the one written.
  for (ListedStudent& s : list.students) {
    if (s.record_first_name.empty()) s.record_first_name = default_short_form(s.first_name, 7);
    if (s.record_last_name.empty()) s.record_last_name = default_short_form(s.last_name, 15);
  }
  // The default cut of this name would keep a double quote, which a short form may not hold, and
  // the reader would leave the student out.
  list.students[2].record_first_name = "Mary";
  // One student has a hash and the others have none, so the column must carry both a filled and an
  // empty field.
  list.students[0].pin_hash =
      "pbkdf2-sha256$1000$AAECAwQFBgcICQoLDA0ODw==$IkDqKiJ1SjxGEDVu+OTXrPJa8qw9LRGGbel6i3gSxSw=";
  const std::string text = class_list_text(list);
  // The text up to and including the first line feed is compared, which also pins the carriage
  // return before it.
  EXPECT_EQ(text.substr(0, text.find('\n') + 1),
            "first_name,last_name,record_first_name,record_last_name,pin_hash\r\n");
  const ClassListReading reading = read_class_list_text(text);
  EXPECT_EQ(reading.faults, std::vector<std::string>{});
  EXPECT_EQ(reading.list, list);

  list.pins = false;
  // Without PINs the column is not written at all. A hash left in the list would be lost in the
  // text and the comparison below would fail.
  list.students[0].pin_hash.clear();
  const std::string without_pins = class_list_text(list);
  EXPECT_EQ(without_pins.find("pin_hash"), std::string::npos);
  EXPECT_EQ(read_class_list_text(without_pins).list, list);
}

TEST(ClassList, ReadsWhatATeachersSpreadsheetWrites) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> shown;  // "First Last/short first/short last" of each student
    bool pins = false;
  };
  // Columns are found by their headers, whatever their order, case or blanks, and a column such as
  // "Class" is skipped. An empty short form gets the default, so Alexander becomes "Alexand". The
  // pin_hash header alone turns PINs on, even with no hash below it. The byte order mark is a
  // literal of its own because the "f" of first_name would otherwise be read as part of the last
  // hex escape.
  const Case cases[] = {
      {"two columns",
       "first_name,last_name\nAnn,Lee\nBob,Ng\n",
       {"Ann Lee/Ann/Lee", "Bob Ng/Bob/Ng"}},
      {"headers as people write them, other order, other columns",
       "Last Name,Class,First Name\r\nLee,7A,Ann\r\n",
       {"Ann Lee/Ann/Lee"}},
      {"a byte order mark and semicolons",
       "\xEF\xBB\xBF"
       "first_name;last_name\nZoé;Müller\n",
       {"Zoé Müller/Zoé/Müller"}},
      {"tabs", "first_name\tlast_name\nAnn\tLee\n", {"Ann Lee/Ann/Lee"}},
      {"empty rows and blanks around fields",
       "first_name,last_name\n\n , \n  Ann , Lee\n,,\n",
       {"Ann Lee/Ann/Lee"}},
      {"quoted fields",
       "first_name,last_name,record_last_name\n\"Mary Jo\",\"Lee, Jr\",Lee\n",
       {"Mary Jo Lee, Jr/Mary Jo/Lee"}},
      {"short forms given for some",
       "first_name,last_name,record_first_name\nChristopher,Lee,Chris\nAlexander,Smith,\n",
       {"Christopher Lee/Chris/Lee", "Alexander Smith/Alexand/Smith"}},
      {"a pin_hash column turns PINs on",
       "first_name,last_name,pin_hash\nAnn,Lee,\n",
       {"Ann Lee/Ann/Lee"},
       true},
      {"a header only", "first_name,last_name\n", {}},
      {"nothing at all", "", {}},
  };
  for (const Case& c : cases) {
    const ClassListReading reading = read_class_list_text(c.text);
    EXPECT_EQ(reading.faults, std::vector<std::string>{}) << c.name;
    std::vector<std::string> shown;
    for (const ListedStudent& s : reading.list.students)
      shown.push_back(s.first_name + " " + s.last_name + "/" + s.record_first_name + "/" +
                      s.record_last_name);
    EXPECT_EQ(shown, c.shown) << c.name;
    EXPECT_EQ(reading.list.pins, c.pins) << c.name;
  }
}

TEST(ClassList, ALineWithAFaultIsLeftOutAndNamed) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> kept;      // first names
    std::vector<std::string> left_out;  // first names, to offer the teacher to mend
    std::vector<std::string> faults;
    std::size_t about_no_student = 0;  // the first faults, in `unreadable` as well
  };
  const Case cases[] = {
      {"both students of a shared record",
       "first_name,last_name\nAlexander,Smith\nBob,Ng\nAlexandra,Smith\n",
       {"Bob"},
       {"Alexander", "Alexandra"},
       {"line 4: \"Alexandra Smith\" would share the record \"Alexand Smith\" with \"Alexander "
        "Smith\": give one of them a short first name of its own (at most 7 letters, for example "
        "\"Alexana\") or a short last name (at most 15)"}},
      {"a name missing",
       "first_name,last_name\nAnn\nBob,Ng\n",
       {"Bob"},
       {"Ann"},
       {"line 2: \"Ann \": the last name is missing"}},
      {"a PIN hash that is not one",
       "first_name,last_name,pin_hash\nAnn,Lee,1234\nBob,Ng,\n",
       {"Bob"},
       {"Ann"},
       {"line 2: \"Ann Lee\": the PIN hash is not one of the form pbkdf2-sha256$..."}},
      {"no header",
       "Ann,Lee\nBob,Ng\n",
       {},
       {},
       {"line 1: the first line must name the columns, first_name and last_name among them"},
       1},
      {"a quote never closed: the lines before it are kept",
       "first_name,last_name\nAnn,Lee\nBob,\"Ng\n",
       {"Ann"},
       {},
       {"line 3: a quote is never closed"},
       1},
      {"a quoted field's line end counts as a line",
       "first_name,last_name\n\"Ann\nMarie\",Lee\n-,Ng\n",
       {},
       {"Ann\nMarie", "-"},
       {"line 2: \"Ann\nMarie Lee\": the first name has a control character",
        "line 4: \"- Ng\": the first name has no letter"}},
  };
  for (const Case& c : cases) {
    const ClassListReading reading = read_class_list_text(c.text);
    const auto first_names = [](const std::vector<ListedStudent>& students) {
      std::vector<std::string> names;
      for (const ListedStudent& s : students) names.push_back(s.first_name);
      return names;
    };
    EXPECT_EQ(first_names(reading.list.students), c.kept) << c.name;
    EXPECT_EQ(first_names(reading.left_out), c.left_out) << c.name;
    EXPECT_EQ(reading.faults, c.faults) << c.name;
    // The faults that concern no student come first in the expected list, so its first
    // about_no_student entries are what `unreadable` must hold.
    EXPECT_EQ(reading.unreadable,
              std::vector<std::string>(c.faults.begin(),
                                       c.faults.begin() + static_cast<long>(c.about_no_student)))
        << c.name;
  }
}

// Members are initialised in the order they are declared, and file_ is made from folder_, so
// folder_ has to stay first. Each test gets a new fixture and so starts without a list file.
class ClassListFile : public testing::Test {
 protected:
  drillkit_testing::ScratchFolder folder_;
  std::filesystem::path file_ = class_list_in(folder_.path());
};

TEST_F(ClassListFile, IsReplacedWholeAndKeepsItsMode) {
  ClassList list;
  ASSERT_EQ(add_to_class_list(list, student("Ann", "Lee")), "");
  ASSERT_EQ(write_class_list(file_, list), "");
  struct stat info {};
  ASSERT_EQ(::stat(file_.c_str(), &info), 0);
  // A new file should get 0644 less what the umask takes away: with a umask of 027 that is 0640.
  EXPECT_EQ(
      info.st_mode & 0777, 0644 &
                               ~[] {
                                 // The umask can only be read by setting it, so it is set to 0 and
                                 // put back at once. It belongs to the whole process, and a file
                                 // created in between would get too wide a mode.
                                 const mode_t mask = ::umask(0);
                                 ::umask(mask);
                                 return mask;
                               }())
      << "every student's launcher reads it";
  ::chmod(file_.c_str(), 0640);
  ASSERT_EQ(add_to_class_list(list, student("Bob", "Ng")), "");
  // This second write meets a file whose mode was changed to 0640. Replacing it must carry that
  // mode over and not start again from the default.
  ASSERT_EQ(write_class_list(file_, list), "");
  ASSERT_EQ(::stat(file_.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u) << "the teacher's mode stays";
  EXPECT_EQ(std::filesystem::directory_iterator(folder_.path())->path(), file_)
      << "no temporary file is left";

  std::string error;
  const auto read = read_class_list(file_, error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->list, list);
}

TEST_F(ClassListFile, AListWithAFaultIsNeverWritten) {
  // The two students are put in directly, as add_to_class_list would refuse the second. Writing
  // therefore has to check the list itself.
  ClassList list{false, {student("Ann", "Lee", "Ann", "Lee"), student("ann", "lee", "ann", "lee")}};
  const std::string fault = write_class_list(file_, list);
  EXPECT_NE(fault.find("would share the record"), std::string::npos) << fault;
  EXPECT_NE(fault.find(file_.string()), std::string::npos) << fault;
  EXPECT_FALSE(std::filesystem::exists(file_));
}

TEST_F(ClassListFile, AListLongerThanTheReadersTakeIsNeverWritten) {
  // Names of letters only, each student's own: "Ab", "Ac", ... as a count in base 26.
  const auto name = [](std::size_t n) {
    // The count is written in letters with a as zero: 0 gives "Aa", 25 gives "Az" and 26 gives
    // "Aba". The loop runs at least once, so 0 has a letter too. The names stay within the 7
    // letters of the record, so no two of them are cut to the same one.
    std::string letters;
    do {
      letters.insert(letters.begin(), static_cast<char>('a' + n % 26));
      n /= 26;
    } while (n > 0);
    return "A" + letters;
  };
  ClassList list;
  // The limit is 1 << 20, or 1048576 bytes of text. Students are added by the thousand until the
  // text first passes it, and the size of the list serves as the next number, so no name comes
  // twice.
  while (class_list_text(list).size() <= (1u << 20)) {
    for (std::size_t i = 0; i < 1000; ++i) {
      const std::string first = name(list.students.size());
      list.students.push_back(student(first, "Lee", first, "Lee"));
    }
  }
  const std::string fault = write_class_list(file_, list);
  EXPECT_NE(fault.find("students make it longer than a class list can be"), std::string::npos)
      << fault;
  EXPECT_FALSE(std::filesystem::exists(file_)) << "the launcher would read no list at all";

  // Taking off the last thousand gives the list that the loop last found to be within the limit,
  // so this one must be written and read back.
  list.students.resize(list.students.size() - 1000);
  ASSERT_EQ(write_class_list(file_, list), "");
  std::string error;
  const auto read = read_class_list(file_, error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->list.students.size(), list.students.size());
}

TEST_F(ClassListFile, WhatCannotBeReadIsSaid) {
  // The old text shows that the reader clears the error itself. A missing file returns nothing and
  // an empty error, which lets a caller tell "no list" from "a list that cannot be read".
  std::string error = "stale";
  EXPECT_FALSE(read_class_list(file_, error));
  EXPECT_EQ(error, "") << "no list: typed names";

  // The link's target does not exist, yet the error must speak of the link and not pass for a
  // missing list.
  std::filesystem::create_symlink("elsewhere.csv", file_);
  EXPECT_FALSE(read_class_list(file_, error));
  EXPECT_EQ(error, file_.string() + ": is a symbolic link; not read");
  std::filesystem::remove(file_);

  // The header's 21 bytes and 1048576 blanks are just over the limit, though the text holds no
  // student: the length alone is enough to refuse it.
  drillkit_testing::write_file(file_, "first_name,last_name\n" + std::string(1 << 20, ' '));
  EXPECT_FALSE(read_class_list(file_, error));
  EXPECT_NE(error.find("longer than a class list can be"), std::string::npos) << error;
}

}  // namespace
}  // namespace drillkit
