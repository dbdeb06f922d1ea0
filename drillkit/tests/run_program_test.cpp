// The programs' common main: options, exit statuses and the outputs at every ending.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "drillkit/app.h"
#include "drillkit/handover_file.h"
#include "drillkit_testing/files.h"
#include "drillkit_testing/scratch_folder.h"
#include "test_drill.h"

namespace drillkit::testing {
namespace {

// The tutor named here also decides which default record a run gets when no hand-over file is
// found, as the last test checks.
const ProgramInfo info{"tester", "a program for the tests", Tutor::numline};

// Calls run_program as a shell would, with the program's name put first. The arguments are taken
// by value because argv needs writable pointers into them, and the insertion must come before
// those pointers are taken, since it moves the strings. The closing null pointer is not counted:
// one option gives an argc of 2 and an argv of three entries.
int run(std::vector<std::string> args, const std::function<void(ProgramRun&)>& body) {
  args.insert(args.begin(), "tester");
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  return run_program(static_cast<int>(args.size()), argv.data(), info, body);
}

TEST(RunProgram, ExitStatusAndLastEventOfEachEnding) {
  struct Case {
    std::string name;
    std::function<void(ProgramRun&)> body;
    int status;
    std::string last_event;  // without its time
  };
  // Every case gets the single key x. The body that waits twice therefore takes it at the first
  // wait and runs out at the second, which ends the run with status 3.
  const Case cases[] = {
      {"stop", [](ProgramRun& r) { r.machine.stop(); }, 0, "stop"},
      {"returns", [](ProgramRun&) {}, 0, ""},
      {"out of keys",
       [](ProgramRun& r) {
         r.machine.wait_key(AcceptedKeys::any());
         r.machine.wait_key(AcceptedKeys::any());
       },
       3, "accepts any"},  // the wait the keys ran out in
      {"word too long", [](ProgramRun& r) { r.machine.stop_with_message("WORD TOO LONG"); }, 4,
       "message WORD TOO LONG"},
      {"window closed", [](ProgramRun&) { throw_window_closed(); }, 0, "stop"},
      // There is no such program beside the test: the hand-over fails, and says so.
      {"hand over to a missing program", [](ProgramRun& r) { r.machine.hand_to("no-such-tutor"); },
       5, "stop"},
  };
  for (const auto& c : cases) {
    // A new folder for each case keeps one run's events and record from reaching the next.
    drillkit_testing::ScratchFolder scratch;
    const auto events = scratch / "events.log";
    EXPECT_EQ(run({"--headless", "--keys", "x", "--handover", (scratch / "record.bin").string(),
                   "--events", events.string()},
                  c.body),
              c.status)
        << c.name;
    const auto lines = drillkit_testing::text_lines(drillkit_testing::read_file(events));
    // The text is cut after its first blank only, which drops the time but leaves a message with
    // blanks of its own whole. A body that simply returns logs nothing, so an empty log stands for
    // an empty event.
    EXPECT_EQ(lines.empty() ? "" : lines.back().substr(lines.back().find(' ') + 1), c.last_event)
        << c.name;
  }
}

TEST(RunProgram, BadCommandLinesEndWithStatus2AndRunNothing) {
  drillkit_testing::ScratchFolder scratch;
  std::ofstream(scratch / "bad.rec") << "not a record";
  // The byte C3 opens a two-byte UTF-8 character, and here the file ends before the second byte.
  std::ofstream(scratch / "cut.keys") << "1{enter}\xC3";
  // A broken sequence that the line end would otherwise mend into a character.
  std::ofstream(scratch / "split.keys") << "\xC3\n\xA9";
  // This file holds only the second byte of such a character. One command line below gives the
  // first byte with --keys and this file with --keys-file: neither is valid alone, and joining
  // them must not make them so.
  std::ofstream(scratch / "rest.keys") << "\xA9";
  const std::vector<std::vector<std::string>> lines = {
      {"--headless", "--keys", "{nokey}"},
      {"--no-such-option"},
      {"--headless", "--clock", "-5"},
      {"--headless", "--keys-file", (scratch / "missing.keys").string()},
      {"--headless", "--keys-file", scratch.path().string()},  // a folder
      {"--headless", "--keys", "1\xC3]"},
      {"--headless", "--keys-file", (scratch / "cut.keys").string()},
      {"--headless", "--keys-file", (scratch / "split.keys").string()},
      {"--headless", "--keys", "\xC3", "--keys-file", (scratch / "rest.keys").string()},
      {"--headless", "--handover", (scratch / "bad.rec").string()},
      {"--dump-handover", (scratch / "bad.rec").string()},
      {"--headless", "extra"},
      {"--headless", "--renderer", "vulkan"},
  };
  for (const auto& line : lines) {
    // Set only by the body, so it shows that the command line was refused before the program
    // proper began.
    bool ran = false;
    EXPECT_EQ(run(line, [&](ProgramRun&) { ran = true; }), 2) << line.back();
    EXPECT_FALSE(ran) << line.back();
  }
}

// The keys the program reads, as their events name them, and its exit status.
struct ReadKeys {
  int status = -1;
  std::vector<std::string> keys;
};
// Runs a program that does nothing but read keys, and takes what it read from its events log.
ReadKeys keys_read(const std::string& keys_file) {
  drillkit_testing::ScratchFolder scratch;
  const auto events = scratch / "events.log";
  ReadKeys read;
  read.status =
      run({"--headless", "--keys-file", keys_file, "--events", events.string()}, [](ProgramRun& r) {
        // The loop has no end of its own: once the keys are used up, the next wait ends the run.
        for (;;) r.machine.wait_key(AcceptedKeys::any());
      });
  // The key's name is what follows the last blank of its line. This holds for the space bar too,
  // as its event is written {space}.
  for (const std::string& line : drillkit_testing::text_lines(drillkit_testing::read_file(events)))
    if (line.find(" key ") != std::string::npos)
      read.keys.push_back(line.substr(line.rfind(' ') + 1));
  return read;
}

// A keys file is a regular file of at most a megabyte, or standard input: a device that never
// ends, a FIFO that nobody writes and a file too large are refused at once as a bad command
// line; a byte-order mark at the start is no key.
TEST(RunProgram, TheKeysFileIsARegularFileOfAtMostAMegabyte) {
  drillkit_testing::ScratchFolder scratch;
  const auto fifo = scratch / "keys.fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // One byte over the limit of 1024 * 1024. The next file is exactly that long and must be
  // accepted; its line ends count as no keys, so only the final z is read.
  std::ofstream(scratch / "large.keys") << std::string(1024 * 1024 + 1, '\n');
  std::ofstream(scratch / "limit.keys") << std::string(1024 * 1024 - 1, '\n') << "z";
  // The text is written in two pieces because a hexadecimal escape takes every hex digit that
  // follows it, and the a and b would become part of the last byte.
  std::ofstream(scratch / "marked.keys") << "\xEF\xBB\xBF"
                                         << "ab";
  std::ofstream(scratch / "mark inside.keys") << "a\xEF\xBB\xBF";
  // A refused file gives status 2 and no keys. An accepted one ends with 3, since the program
  // reads until the keys run out.
  const struct {
    std::string name, file;
    int status;
    std::string error;  // what stderr says after "tester: "
    std::vector<std::string> keys;
  } cases[] = {
      {"a device without end", "/dev/zero", 2, "the keys file /dev/zero: not a regular file\n", {}},
      {"a FIFO without a writer",
       fifo.string(),
       2,
       "the keys file " + fifo.string() + ": not a regular file\n",
       {}},
      {"a byte too many",
       (scratch / "large.keys").string(),
       2,
       "the keys file " + (scratch / "large.keys").string() +
           ": larger than 1 MiB, more keys than any run takes\n",
       {}},
      {"as large as may be", (scratch / "limit.keys").string(), 3, "", {"z"}},
      {"a byte-order mark first", (scratch / "marked.keys").string(), 3, "", {"a", "b"}},
      {"the same mark later is a character of the keys",
       (scratch / "mark inside.keys").string(),
       3,
       "",
       {"a", "?"}},  // one that code page 437 has not
  };
  ::alarm(20);  // a wait on the FIFO would hold the test for ever: end it instead
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ::testing::internal::CaptureStderr();
    const ReadKeys read = keys_read(c.file);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              c.error.empty() ? "" : "tester: " + c.error);
    EXPECT_EQ(read.status, c.status);
    EXPECT_EQ(read.keys, c.keys);
  }
  ::alarm(0);
}

// "-" reads the keys from standard input, whatever it is: here a pipe.
TEST(RunProgram, TheKeysFileMayBeStandardInput) {
  int pipe_ends[2];
  ASSERT_EQ(::pipe(pipe_ends), 0);
  // Eight bytes fit in the pipe's buffer, so this write does not wait for a reader. The writing
  // end must then be closed, or the reader would never see the end of its input.
  ASSERT_EQ(::write(pipe_ends[1], "q{enter}", 8), 8);
  ::close(pipe_ends[1]);
  // The test process shares its standard input with the tests that follow, so the old one is kept
  // here and put back after the run.
  const int saved_input = ::dup(STDIN_FILENO);
  ::dup2(pipe_ends[0], STDIN_FILENO);
  ::close(pipe_ends[0]);
  const ReadKeys read = keys_read("-");
  ::dup2(saved_input, STDIN_FILENO);
  ::close(saved_input);
  EXPECT_EQ(read.status, 3);
  EXPECT_EQ(read.keys, (std::vector<std::string>{"q", "{enter}"}));
}

TEST(RunProgram, WritesTheScreenOutputsWhenTheKeysRunOut) {
  drillkit_testing::ScratchFolder scratch;
  // The paths are made into strings at once, as the command line needs them in that form.
  auto file = [&](const char* name) { return (scratch / name).string(); };
  int status = run(
      {"--headless", "--clock", "100", "--keys", "a{enter}", "--screen-raw", file("s.raw"),
       "--screen-png", file("s.png"), "--screen-text", file("s.txt"), "--events", file("e.log")},
      [](ProgramRun& r) {
        r.machine.screen().locate(2, 3);
        r.machine.screen().print("Hello");
        r.machine.screen().line(0, 199, 319, 199, 1);
        r.machine.sleep_for(0.5);
        for (;;) r.machine.wait_key(AcceptedKeys::any());
      });
  EXPECT_EQ(status, 3);
  std::string raw = drillkit_testing::read_file(file("s.raw"));
  // One byte for each pixel, row by row: 320 * 200 = 64000.
  ASSERT_EQ(raw.size(), 64000u);
  // Pixel 5 of the bottom row, which the body drew as a line in colour 1.
  EXPECT_EQ(raw[199 * 320 + 5], 1);
  EXPECT_EQ(raw[0], 0);
  std::string text = drillkit_testing::read_file(file("s.txt"));
  std::istringstream lines(text);
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, std::string(40, ' '));
  std::getline(lines, line);
  // Printing began at column 3, so the row is 2 blanks, 5 letters and 33 blanks, 40 columns in
  // all. Blank rows are written at full width too.
  EXPECT_EQ(line, "  Hello" + std::string(33, ' '));
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 25);
  // A PNG file has these letters in its second to fourth bytes.
  EXPECT_EQ(drillkit_testing::read_file(file("s.png")).substr(1, 3), "PNG");
  // The sleep of half a second moved the clock from 100 to 100.5 before the first wait. The last
  // line is the wait that found no key left.
  EXPECT_EQ(drillkit_testing::read_file(file("e.log")),
            "100.500 accepts any\n100.500 key a\n100.500 accepts any\n100.500 key {enter}\n"
            "100.500 accepts any\n");
}

TEST(RunProgram, TheRecordComesFromTheFileOrTheDefaultWithTheNamesGiven) {
  drillkit_testing::ScratchFolder scratch;
  auto path = scratch / "record.bin";
  // The saved record is for another tutor than the program's own and has a changed score, so it
  // cannot be mistaken for the default.
  HandOver saved = default_handover(Tutor::worth);
  saved.first_name = "Bea";
  saved.last_name = "Old";
  saved.score_table[3][1][1] = 7;
  std::string error;
  ASSERT_TRUE(write_handover(path, saved, error)) << error;

  HandOver seen;
  auto capture = [&](ProgramRun& r) { seen = r.record; };
  // Only the first name is given on the command line, so only that field may differ from the saved
  // record.
  EXPECT_EQ(run({"--headless", "--handover", path.string(), "--first-name", "Zoë"}, capture), 0);
  EXPECT_EQ(seen.first_name, "Zo\x89");  // code page 437's e with diaeresis
  EXPECT_EQ(seen.last_name, "Old");
  EXPECT_EQ(seen.score_table[3][1][1], 7);

  // A hand-over file that does not exist is no error: the run ends with 0 and starts from the
  // default record of the program's own tutor. A file that exists but holds no record is refused,
  // as the bad command lines show.
  EXPECT_EQ(run({"--headless", "--handover", (scratch / "none.bin").string()}, capture), 0);
  EXPECT_EQ(seen, default_handover(Tutor::numline));
}

}  // namespace
}  // namespace drillkit::testing
