// The `students` program run as a teacher runs it, on byte fixtures of the record file.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string read_text(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_text(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

std::string stored(std::string last, std::string first, const std::string& scores) {
  last.resize(15, ' ');
  first.resize(7, ' ');
  return last + first + scores;
}

struct ProgramRun {
  int status = -1;
  std::string out;
  std::string err;
};

class StudentsProgram : public ::testing::Test {
 protected:
  StudentsProgram() {
    std::string name = (fs::temp_directory_path() / "students-test-XXXXXX").string();
    if (::mkdtemp(name.data()) == nullptr) std::abort();
    folder = name;
  }
  ~StudentsProgram() override { fs::remove_all(folder); }

  // Runs the program in the folder with these arguments (no shell in between).
  ProgramRun run(std::vector<std::string> arguments) const {
    const fs::path out = folder / "out.txt", err = folder / "err.txt";
    const std::string program = DRILL_BIN_DIR "/students";
    const pid_t child = ::fork();
    if (child == 0) {
      std::vector<char*> argv{const_cast<char*>(program.c_str())};
      for (std::string& argument : arguments) argv.push_back(argument.data());
      argv.push_back(nullptr);
      const int out_fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int err_fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (out_fd < 0 || err_fd < 0 || ::dup2(out_fd, 1) < 0 || ::dup2(err_fd, 2) < 0 ||
          ::chdir(folder.c_str()) != 0)
        ::_exit(120);
      ::execv(program.c_str(), argv.data());
      ::_exit(121);
    }
    int status = 0;
    ProgramRun result;
    if (::waitpid(child, &status, 0) == child && WIFEXITED(status))
      result.status = WEXITSTATUS(status);
    result.out = read_text(out);
    result.err = read_text(err);
    return result;
  }

  std::vector<std::string> lines(const std::string& text) const {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
  }

  fs::path folder;
};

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
  write_text(folder / "STUDENTS.DAT", class_file);
  const ProgramRun result = run({});
  EXPECT_EQ(result.status, 0) << result.err;
  const auto table = lines(result.out);
  ASSERT_GE(table.size(), 6u) << result.out;
  EXPECT_EQ(table[0], "STUDENTS.DAT: 3 students, right answers of tries by tutor and level");
  auto line_with = [&](const std::string& text) {
    for (const std::string& line : table)
      if (line.find(text) != std::string::npos) return line;
    return std::string();
  };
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
  EXPECT_EQ(result.err,
            "STUDENTS.DAT: record 2 is damaged: its scores are not all digits\n"
            "STUDENTS.DAT: 4 bytes after record 3 are not a whole record\n");
  EXPECT_EQ(result.out.find('\x1b'), std::string::npos) << "no colour into a file";
}

TEST_F(StudentsProgram, CsvForASpreadsheet) {
  write_text(folder / "class.dat",
             class_file.substr(0, 162) + stored("=1+2", " Di", std::string(32, '0')) + "torn");
  const ProgramRun result = run({"--csv", "class.dat"});
  EXPECT_EQ(result.status, 0) << result.err;
  const auto rows = lines(result.out);
  ASSERT_EQ(rows.size(), 5u) << result.out;
  std::string header = "record,last_name,first_name";
  for (const char* tutor : {"numline", "timesign", "worth", "balance"})
    for (const char* level : {"1", "2"})
      for (const char* item : {"tries", "right", "status"})
        header += std::string(",") + tutor + "_level" + level + "_" + item;
  EXPECT_EQ(rows[0], header + ",note\r");
  EXPECT_EQ(rows[1],
            "1,Able,Amy,5,4,passed,0,0,not tried,10,10,passed,0,0,not tried,3,2,tried,"
            "0,0,not tried,0,0,not tried,0,0,not tried,\r");
  EXPECT_EQ(rows[2], "2,Baker,Bo" + std::string(24, ',') + ",\"damaged: the scores \"\"05x4" +
                         std::string(28, '0') + "\"\" are not all digits\"\r");
  EXPECT_EQ(rows[3].substr(0, 26), "3,\"Cole, Jr.\",\"Cy \"\"C\"\"\",0");
  EXPECT_EQ(rows[4].substr(0, 16), "4,'=1+2,\" Di\",0,");
  EXPECT_NE(result.err.find("class.dat: 4 bytes after record 4"), std::string::npos);
}

TEST_F(StudentsProgram, EmptyFileHasNoStudents) {
  write_text(folder / "STUDENTS.DAT", "");
  const ProgramRun result = run({});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "STUDENTS.DAT: 0 students\n");
  EXPECT_EQ(result.err, "");
}

TEST_F(StudentsProgram, UnreadableFileIsExitStatusOne) {
  const ProgramRun missing = run({});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "STUDENTS.DAT: cannot open: No such file or directory\n");
  fs::create_directory(folder / "dir.dat");
  const ProgramRun folder_file = run({"dir.dat"});
  EXPECT_EQ(folder_file.status, 1);
  EXPECT_EQ(folder_file.err, "dir.dat: cannot read: Is a directory\n");
}

}  // namespace
