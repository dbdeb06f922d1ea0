// The programs' common main: options, exit statuses and the outputs at every ending.
#include <fstream>
#include <sstream>

#include "drillkit/app.h"
#include "drillkit/handover_file.h"
#include "drillkit_testing/files.h"
#include "drillkit_testing/scratch_folder.h"
#include "lesson_rig.h"

namespace drillkit::testing {
namespace {

const ProgramInfo info{"tester", "a program for the tests", Tutor::numline};

int run(std::vector<std::string> args,
        const std::function<void(Machine&, HandOver&, const ClassFolder&)>& body) {
  args.insert(args.begin(), "tester");
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  return run_program(static_cast<int>(args.size()), argv.data(), info, body);
}

TEST(RunProgram, ExitStatusOfEachEnding) {
  struct Case {
    std::string name;
    std::function<void(Machine&, HandOver&, const ClassFolder&)> body;
    int status;
  };
  const Case cases[] = {
      {"stop", [](Machine& m, HandOver&, const ClassFolder&) { m.stop(); }, 0},
      {"returns", [](Machine&, HandOver&, const ClassFolder&) {}, 0},
      {"out of keys",
       [](Machine& m, HandOver&, const ClassFolder&) {
         m.wait_key();
         m.wait_key();
       },
       3},
      {"word too long",
       [](Machine& m, HandOver&, const ClassFolder&) { m.stop_with_message("WORD TOO LONG"); }, 4},
  };
  for (const auto& c : cases)
    EXPECT_EQ(run({"--headless", "--keys", "x"}, c.body), c.status) << c.name;
}

TEST(RunProgram, BadCommandLinesEndWithStatus2AndRunNothing) {
  drillkit_testing::ScratchFolder scratch;
  std::ofstream(scratch / "bad.rec") << "not a record";
  const std::vector<std::vector<std::string>> lines = {
      {"--headless", "--keys", "{nokey}"},
      {"--no-such-option"},
      {"--headless", "--clock", "-5"},
      {"--headless", "--keys-file", (scratch / "missing.keys").string()},
      {"--headless", "--handover", (scratch / "bad.rec").string()},
      {"--dump-handover", (scratch / "bad.rec").string()},
      {"--headless", "extra"},
  };
  for (const auto& line : lines) {
    bool ran = false;
    EXPECT_EQ(run(line, [&](Machine&, HandOver&, const ClassFolder&) { ran = true; }), 2)
        << line.back();
    EXPECT_FALSE(ran) << line.back();
  }
}

TEST(RunProgram, WritesTheScreenOutputsWhenTheKeysRunOut) {
  drillkit_testing::ScratchFolder scratch;
  auto file = [&](const char* name) { return (scratch / name).string(); };
  int status = run(
      {"--headless", "--clock", "100", "--keys", "a{enter}", "--screen-raw", file("s.raw"),
       "--screen-png", file("s.png"), "--screen-text", file("s.txt"), "--events", file("e.log")},
      [](Machine& m, HandOver&, const ClassFolder&) {
        m.screen().locate(2, 3);
        m.screen().print("Hello");
        m.screen().line(0, 199, 319, 199, 1);
        m.sleep_for(0.5);
        for (;;) m.wait_key();
      });
  EXPECT_EQ(status, 3);
  std::string raw = drillkit_testing::read_file(file("s.raw"));
  ASSERT_EQ(raw.size(), 64000u);
  EXPECT_EQ(raw[199 * 320 + 5], 1);
  EXPECT_EQ(raw[0], 0);
  std::string text = drillkit_testing::read_file(file("s.txt"));
  std::istringstream lines(text);
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, std::string(40, ' '));
  std::getline(lines, line);
  EXPECT_EQ(line, "  Hello" + std::string(33, ' '));
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 25);
  EXPECT_EQ(drillkit_testing::read_file(file("s.png")).substr(1, 3), "PNG");
  EXPECT_EQ(drillkit_testing::read_file(file("e.log")), "100.500 key a\n100.500 key {enter}\n");
}

TEST(RunProgram, TheRecordComesFromTheFileOrTheDefaultWithTheNamesGiven) {
  drillkit_testing::ScratchFolder scratch;
  auto path = scratch / "record.bin";
  HandOver saved = default_handover(Tutor::worth);
  saved.first_name = "Bea";
  saved.last_name = "Old";
  saved.score_table[3][1][1] = 7;
  std::string error;
  ASSERT_TRUE(write_handover(path, saved, error)) << error;

  HandOver seen;
  auto capture = [&](Machine&, HandOver& record, const ClassFolder&) { seen = record; };
  EXPECT_EQ(run({"--headless", "--handover", path.string(), "--first-name", "Zoë"}, capture), 0);
  EXPECT_EQ(seen.first_name, "Zo\x89");  // code page 437's e with diaeresis
  EXPECT_EQ(seen.last_name, "Old");
  EXPECT_EQ(seen.score_table[3][1][1], 7);

  EXPECT_EQ(run({"--headless", "--handover", (scratch / "none.bin").string()}, capture), 0);
  EXPECT_EQ(seen, default_handover(Tutor::numline));
}

TEST(RunProgram, TheBodyGetsTheClassFolderOfTheOption) {
  std::filesystem::path seen{"unset"};
  auto capture = [&](Machine&, HandOver&, const ClassFolder& class_folder) {
    seen = class_folder.folder;
  };
  EXPECT_EQ(run({"--headless", "--class-folder", "/srv/class"}, capture), 0);
  EXPECT_EQ(seen, "/srv/class");
}

}  // namespace
}  // namespace drillkit::testing
