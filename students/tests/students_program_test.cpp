// The `students` program run as a teacher runs it, on byte fixtures of the record file.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "drillkit_testing/files.h"
#include "drillkit_testing/memory_ceiling.h"
#include "drillkit_testing/program_run.h"
#include "drillkit_testing/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using drillkit_testing::ProgramOutput;
using drillkit_testing::text_lines;
using drillkit_testing::write_file;

// Lays out one record byte by byte: 15 for the last name, 7 for the first name, then the scores,
// 54 in all when the caller passes 32 score characters. resize pads a short name with spaces and
// cuts a long one. The scores are taken as they are, so a caller can put in damaged ones.
std::string stored(std::string last, std::string first, const std::string& scores) {
  last.resize(15, ' ');
  first.resize(7, ' ');
  return last + first + scores;
}

class StudentsProgram : public ::testing::Test {
 protected:
  // Runs the program in the folder with these arguments (no shell in between).
  ProgramOutput run(const std::vector<std::string>& arguments) const {
    return drillkit_testing::run_built_program(
        {.program = DRILL_BIN_DIR "/students", .arguments = arguments, .folder = folder.path()});
  }

  drillkit_testing::ScratchFolder folder;
};

// Three whole records of 54 bytes, then 4 stray bytes. Each group of four digits is two for tries
// and two for right answers, level 1 before level 2 for each tutor: 0504 is numline level 1 with 4
// of 5, 1010 in the third group is timesign level 1, and 0302 in the fifth is worth level 1.
// Baker's x makes that record damaged. Cole's comma and quotes are there for the CSV test.
const std::string class_file = stored("Able", "Amy",
                                      "0504"
                                      "0000"
                                      "1010"
                                      "0000"
                                      "0302"
                                      "0000"
                                      "0000"
                                      "0000") +
                               stored("Baker", "Bo", "05x4" + std::string(28, '0')) +
                               stored("Cole, Jr.", "Cy \"C\"", std::string(32, '0')) + "torn";

TEST_F(StudentsProgram, TableShowsEveryTutorAndLevel) {
  write_file(folder / "STUDENTS.DAT", class_file);
  const ProgramOutput result = run({});
  EXPECT_EQ(result.status, 0) << result.err;
  const auto table = text_lines(result.out);
  ASSERT_GE(table.size(), 6u) << result.out;
  EXPECT_EQ(table[0], "STUDENTS.DAT: 3 students, right answers of tries by tutor and level");
  // Gives the first table line that holds the text, or an empty string when there is none, so a
  // missing line shows up as a failed comparison. Both returns must be std::string, because the
  // lambda's return type is deduced from them.
  auto line_with = [&](const std::string& text) {
    for (const std::string& line : table)
      if (line.find(text) != std::string::npos) return line;
    return std::string();
  };
  // The width of the number and name columns: 3 for the record number, 15 + 2 for the last name
  // and 7 + 2 for the first name make 29. Rows that continue a student start with this blank
  // space.
  const std::string indent(29, ' ');
  EXPECT_EQ(line_with("Able"),
            "1  Able             Amy      numline    4 of 5   passed               not tried");
  EXPECT_EQ(line_with("timesign  10"),
            indent + "timesign  10 of 10  passed               not tried");
  EXPECT_EQ(line_with("worth      2"),
            indent + "worth      2 of 3   tried                not tried");
  EXPECT_EQ(line_with("Baker"),
            "2  Baker            Bo       damaged record, the scores are not all digits:");
  EXPECT_EQ(line_with("05x4"), indent + "05x4" + std::string(28, '0'));
  EXPECT_EQ(line_with("Cole, Jr."),
            "3  Cole, Jr.        Cy \"C\"   numline             not tried            not tried");
  EXPECT_EQ(line_with("After record"),
            "After record 3: 4 bytes that are not a whole record (a write cut short).");
  // Damage is reported on the error stream as well as in the table, yet the status stays 0, since
  // the rest of the file could be listed.
  EXPECT_EQ(result.err,
            "STUDENTS.DAT: record 2 is damaged: its scores are not all digits\n"
            "STUDENTS.DAT: 4 bytes after record 3 are not a whole record\n");
  EXPECT_EQ(result.out.find('\x1b'), std::string::npos) << "no colour into a file";
}

TEST_F(StudentsProgram, CsvForASpreadsheet) {
  // 162 is 3 x 54: it cuts off the torn bytes so that a fourth record starts on a record boundary.
  // The torn bytes then go back on at the end.
  write_file(folder / "class.dat",
             class_file.substr(0, 162) + stored("=1+2", " Di", std::string(32, '0')) + "torn");
  const ProgramOutput result = run({"--csv", "class.dat"});
  EXPECT_EQ(result.status, 0) << result.err;
  const auto rows = text_lines(result.out);
  // One header and four records. The torn bytes get no row of their own and are told on the error
  // stream.
  ASSERT_EQ(rows.size(), 5u) << result.out;
  std::string header = "record,last_name,first_name";
  // Four tutors, two levels and three items make 24 score columns, between the three leading
  // columns and the note.
  for (const char* tutor : {"numline", "timesign", "worth", "balance"})
    for (const char* level : {"1", "2"})
      for (const char* item : {"tries", "right", "status"})
        header += std::string(",") + tutor + "_level" + level + "_" + item;
  // Rows end in carriage return and line feed. The carriage return is still there after the split
  // into lines, so the expected rows carry it.
  EXPECT_EQ(rows[0], header + ",note\r");
  EXPECT_EQ(rows[1],
            "1,Able,Amy,5,4,passed,0,0,not tried,10,10,passed,0,0,not tried,3,2,tried,"
            "0,0,not tried,0,0,not tried,0,0,not tried,\r");
  // A damaged record leaves its 24 score columns empty and puts its raw scores in the note, so the
  // note stays in the same column as in the other rows. Quotes inside a quoted field are doubled.
  EXPECT_EQ(rows[2], "2,Baker,Bo" + std::string(24, ',') + ",\"damaged: the scores \"\"05x4" +
                         std::string(28, '0') + "\"\" are not all digits\"\r");
  EXPECT_EQ(rows[3].substr(0, 26), "3,\"Cole, Jr.\",\"Cy \"\"C\"\"\",0");
  // The apostrophe keeps a spreadsheet from taking =1+2 as a formula. The first name is quoted
  // because of its leading space, which is part of the name, unlike the padding after it.
  EXPECT_EQ(rows[4].substr(0, 16), "4,'=1+2,\" Di\",0,");
  EXPECT_NE(result.err.find("class.dat: 4 bytes after record 4"), std::string::npos);
}

// A file written before names were checked may hold control bytes in a name. Both views show
// each as the tutors' screen does, and no control character reaches the terminal or the
// spreadsheet.
TEST_F(StudentsProgram, ControlBytesInNamesAreShownAsOnTheScreen) {
  // The length 9 is given because the last name ends in a zero byte, where a plain C string would
  // stop.
  write_file(folder / "STUDENTS.DAT",
             stored(std::string("L\x1b[2Jee\x07\0", 9), "=A\rn\x7f", std::string(32, '0')));
  const ProgramOutput table = run({});
  const ProgramOutput csv = run({"--csv"});
  for (const ProgramOutput* result : {&table, &csv}) {
    EXPECT_EQ(result->status, 0) << result->err;
    for (std::string line : text_lines(result->out)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();  // the CSV's line ends
      // The cast matters for the UTF-8 bytes of the replacement signs: where char is signed they
      // are negative and would count as below 32.
      EXPECT_EQ(
          std::count_if(line.begin(), line.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 32 || c == 127; }),
          0)
          << line;
    }
  }
  // Escape, Bell, code 0, carriage return and Delete; the formula guard still applies.
  EXPECT_NE(table.out.find("\n1  L\u2190[2Jee\u2022         =A\u266An\u2302    numline"),
            std::string::npos)
      << table.out;
  // The zero byte shows as a space at the end of the last name, so that field is quoted. The first
  // name starts with = and gets the apostrophe after its control bytes were replaced.
  EXPECT_NE(csv.out.find("\n1,\"L\u2190[2Jee\u2022 \",'=A\u266An\u2302,0,"), std::string::npos)
      << csv.out;
}

// Damaged records are counted and said once, with the numbers of the first few.
TEST_F(StudentsProgram, DamagedRecordsAreSaidOnce) {
  const std::string good = stored("Able", "Amy", std::string(32, '0'));
  const std::string damaged = stored("Baker", "Bo", "05x4" + std::string(28, '0'));
  // Each letter stands for one record in file order, so dgdgd has its damage at 1, 3 and 5. One
  // damaged record has a wording of its own, and up to five are listed in full. In gdddddddd
  // records 2 to 9 are damaged: five numbers are given and the other three are counted as "3
  // more".
  const struct {
    const char* name;
    std::string records;  // g: a good record, d: a damaged one
    std::string message;  // after "STUDENTS.DAT: "
  } cases[] = {
      {"one", "gdg", "record 2 is damaged: its scores are not all digits"},
      {"three", "dgdgd", "3 records are damaged (their scores are not all digits): 1, 3 and 5"},
      {"five", "ddddd",
       "5 records are damaged (their scores are not all digits): 1, 2, 3, 4 and 5"},
      {"more than five", "gdddddddd",
       "8 records are damaged (their scores are not all digits): 2, 3, 4, 5, 6 and 3 more"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes;
    for (char kind : c.records) bytes += kind == 'g' ? good : damaged;
    write_file(folder / "STUDENTS.DAT", bytes);
    for (const auto& arguments : {std::vector<std::string>{}, std::vector<std::string>{"--csv"}}) {
      const ProgramOutput result = run(arguments);
      EXPECT_EQ(result.status, 0);
      EXPECT_EQ(result.err, "STUDENTS.DAT: " + c.message + "\n");
    }
  }
}

// A planted sparse file of gigabytes is refused at once in one line, in a memory that could
// not hold a thousandth of it.
TEST_F(StudentsProgram, AHugeFileIsRefusedInLittleMemory) {
  SKIP_WHERE_MEMORY_CEILINGS_DO_NOT_APPLY();
  { std::ofstream out(folder / "STUDENTS.DAT"); }
  // Sets the length without writing data, so the file takes hardly any disk space. The shift is
  // done in uintmax_t because 4 << 30 does not fit a 32-bit int. 4294967296 bytes divided by 54
  // gives the 79536431 whole records of the message.
  fs::resize_file(folder / "STUDENTS.DAT", std::uintmax_t{4} << 30);
  // prlimit caps the address space at 256 MiB and then starts the program, so an attempt to load
  // the whole file would fail for lack of memory instead of giving the expected message.
  const ProgramOutput result = drillkit_testing::run_built_program(
      {.program = "/usr/bin/prlimit",
       .arguments = {"--as=" + std::to_string(256 << 20), "--", DRILL_BIN_DIR "/students"},
       .folder = folder.path()});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err,
            "STUDENTS.DAT: holds 79536431 records, more than the 1000000 a class file may have; "
            "not read\n");
  EXPECT_EQ(result.out, "");
}

// A file's name reaches the terminal quoted when it holds control characters: a line end
// cannot split the message, an escape sequence cannot reach the terminal.
TEST_F(StudentsProgram, FileNamesInMessagesAreQuoted) {
  const ProgramOutput missing = run({"class\n7\x1b[2J.DAT"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "\"class\\n7\\x1b[2J.DAT\": cannot open: No such file or directory\n");
  // This file exists, so the quoted name is checked in the listing's heading too, not just in the
  // error messages.
  write_file(folder / "odd\tname.DAT", stored("Baker", "Bo", "05x4" + std::string(28, '0')));
  const ProgramOutput listed = run({"odd\tname.DAT"});
  EXPECT_EQ(listed.status, 0);
  EXPECT_TRUE(listed.out.starts_with("\"odd\\tname.DAT\": 1 student")) << listed.out;
  EXPECT_EQ(listed.err, "\"odd\\tname.DAT\": record 1 is damaged: its scores are not all digits\n");
}

TEST_F(StudentsProgram, EmptyFileHasNoStudents) {
  // An empty file is a valid class file without records: status 0 and no complaint, unlike a
  // missing file.
  write_file(folder / "STUDENTS.DAT", "");
  const ProgramOutput result = run({});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "STUDENTS.DAT: 0 students\n");
  EXPECT_EQ(result.err, "");
}

TEST_F(StudentsProgram, UnreadableFileIsExitStatusOne) {
  const ProgramOutput missing = run({});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "STUDENTS.DAT: cannot open: No such file or directory\n");
  // On Linux a folder can be opened for reading, and just the read fails, so this case needs a
  // message different from "cannot open".
  fs::create_directory(folder / "dir.dat");
  const ProgramOutput folder_file = run({"dir.dat"});
  EXPECT_EQ(folder_file.status, 1);
  EXPECT_EQ(folder_file.err, "dir.dat: is a folder; not read\n");
}

}  // namespace
