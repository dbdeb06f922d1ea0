// The real window under a virtual X server: keys typed into it must give the same screen
// as a headless run of the same keys.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "drillkit/key_notation.h"
#include "drillkit_testing/files.h"
#include "drillkit_testing/lesson_rig.h"
#include "drillkit_testing/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

const char* const launcher = DRILL_BIN_DIR "/menu";
// Every program's window shows the product's name, so the runs find their window by it.
const char* const window_title = DRILL_PRODUCT_NAME;
// Names typed with corrections: the launcher then waits at its tutor list.
const char* const typed_keys = "Anx{bs}n{enter}Smiht{left}{left}{del}{end}t{enter}";

bool tools_installed() {
  for (const std::string tool : {"xvfb-run", "xauth", "xdotool", "xprop"}) {
    if (std::system(("command -v " + tool + " > /dev/null").c_str()) != 0) return false;
  }
  return true;
}

// The keys a run read, from its events file, without the times.
std::vector<std::string> keys_read(const fs::path& events) {
  std::vector<std::string> keys;
  for (const std::string& line :
       drillkit_testing::text_lines(drillkit_testing::read_file(events))) {
    const auto at = line.find(" key ");
    if (at != std::string::npos) keys.push_back(line.substr(at + 5));
  }
  return keys;
}

// The events of a run as (seconds, event and argument).
// The keys read and the ending, with their clock readings.
std::vector<std::pair<double, std::string>> timed_events(const fs::path& events) {
  std::vector<std::pair<double, std::string>> timed;
  for (const std::string& line : drillkit_testing::event_lines_of(
           drillkit_testing::text_lines(drillkit_testing::read_file(events)), {"key", "stop"})) {
    const auto blank = line.find(' ');
    if (blank != std::string::npos)
      timed.emplace_back(std::stod(line.substr(0, blank)), line.substr(blank + 1));
  }
  return timed;
}

std::string shell_quoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// The xdotool command that types one key, as the keyboard would.
std::string xdotool_command(const std::string& key) {
  static const std::map<std::string, std::string> named{
      {std::string(1, drillkit::key_enter), "Return"},
      {std::string(1, drillkit::key_esc), "Escape"},
      {std::string(1, drillkit::key_backspace), "BackSpace"},
      {std::string(1, drillkit::key_tab), "Tab"},
      {drillkit::extended_key(drillkit::scan_up), "Up"},
      {drillkit::extended_key(drillkit::scan_down), "Down"},
      {drillkit::extended_key(drillkit::scan_left), "Left"},
      {drillkit::extended_key(drillkit::scan_right), "Right"},
      {drillkit::extended_key(drillkit::scan_delete), "Delete"},
      {drillkit::extended_key(drillkit::scan_home), "Home"},
      {drillkit::extended_key(drillkit::scan_end), "End"}};
  const auto found = named.find(key);
  if (found != named.end()) return "xdotool key " + found->second;
  return "xdotool type -- " + shell_quoted(key);
}

int exit_status(int system_status) {
  return WIFEXITED(system_status) ? WEXITSTATUS(system_status) : -1;
}

class WindowRun : public testing::Test {
 protected:
  void SetUp() override {
    if (!tools_installed()) GTEST_SKIP() << "needs xvfb-run, xauth, xdotool and xprop";
  }

  // What a run in a window does: the program and its options, the environment it runs
  // in, the keys typed once it shows, and a shell step run after them (by default: wait
  // until its events say it has read them all).
  struct WindowScript {
    std::string program = "menu";
    std::string options = "--mute";
    std::string environment{};
    std::vector<std::string> keys{};
    std::string after_keys{};
  };

  // Runs the program in a window on a virtual X server as the script says, then closes it
  // (SIGTERM, which SDL turns into the same quit event as the window's close button).
  // Returns the program's status. Under the leak checker, the X, GL and D-Bus libraries
  // that SDL loads (and unloads at exit) leave allocations it cannot attribute; the
  // headless runs keep the check.
  int run_in_window(const WindowScript& run) {
    std::ostringstream script;
    script << "cd " << shell_quoted(folder_.string()) << " || exit 90\n"
           << run.environment << " ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" "
           << shell_quoted(std::string(DRILL_BIN_DIR "/") + run.program) << " " << run.options
           << R"sh( --screen-raw window.raw --events window.events 2> window.err &
pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name ')sh"
           << "^" << window_title << "$"
           << R"sh(' | head -n 1)
if [ -z "$window" ]; then kill $pid; exit 91; fi
xdotool windowfocus --sync "$window"
)sh";
    for (const std::string& key : run.keys) script << xdotool_command(key) << "\n";
    if (run.after_keys.empty()) {
      script << "keys=" << run.keys.size() << R"sh(
keys_read() { cat window.events 2> /dev/null | grep -c ' key '; }
tries=0
while [ "$(keys_read)" -lt $keys ] && [ $tries -lt 200 ]; do
  sleep 0.1
  tries=$((tries + 1))
done
)sh";
    } else {
      script << run.after_keys << "\n";
    }
    script << "kill -TERM $pid\nwait $pid\n";
    std::ofstream(folder_ / "window.sh") << script.str();
    const std::string command = "xvfb-run -a -s '-screen 0 1024x768x24' sh " +
                                shell_quoted((folder_ / "window.sh").string()) + " > " +
                                shell_quoted((folder_ / "xvfb.out").string()) + " 2>&1";
    return exit_status(std::system(command.c_str()));
  }

  std::string window_output() const {
    return drillkit_testing::read_file(folder_ / "xvfb.out") +
           drillkit_testing::read_file(folder_ / "window.err");
  }

  int run_headless(const std::string& keys) {
    const std::string command = "cd " + shell_quoted(folder_.string()) + " && " +
                                shell_quoted(launcher) + " --headless --keys " +
                                shell_quoted(keys) +
                                " --screen-raw headless.raw --events headless.events";
    return exit_status(std::system(command.c_str()));
  }

  drillkit_testing::ScratchFolder scratch_;
  const fs::path& folder_ = scratch_.path();
};

TEST_F(WindowRun, TypedKeysGiveTheScreenOfTheHeadlessRun) {
  const std::vector<std::string> keys = drillkit_testing::keys(typed_keys);

  ASSERT_EQ(run_headless(typed_keys), 3);
  ASSERT_EQ(run_in_window({.keys = keys}), 0) << window_output();

  EXPECT_EQ(keys_read(folder_ / "window.events"), keys_read(folder_ / "headless.events"));
  const std::string window_screen = drillkit_testing::read_file(folder_ / "window.raw");
  ASSERT_EQ(window_screen.size(), 64000u);
  EXPECT_TRUE(window_screen == drillkit_testing::read_file(folder_ / "headless.raw"))
      << "the window's final screen differs from the headless one";
}

// worth's worked example of one problem pauses for 10 s in all before it first waits for
// a key; these runs type into it or close it during those pauses.
constexpr double worked_example_pauses_s = 10;

TEST_F(WindowRun, KeysTypedDuringAPauseAreReadAfterItInOrder) {
  const std::string wait_for_four_keys = R"sh(
tries=0
while [ "$(grep -c ' key ' window.events)" -lt 4 ] && [ $tries -lt 300 ]; do
  sleep 0.1
  tries=$((tries + 1))
done)sh";
  ASSERT_EQ(run_in_window({.program = "worth",
                           .options = "--mute --keys 11",
                           .keys = {"z", "q"},
                           .after_keys = wait_for_four_keys}),
            0)
      << window_output();
  const auto events = timed_events(folder_ / "window.events");
  ASSERT_GE(events.size(), 4u);
  EXPECT_EQ(keys_read(folder_ / "window.events"), (std::vector<std::string>{"1", "1", "z", "q"}));
  EXPECT_GE(events[2].first - events[1].first, worked_example_pauses_s - 0.05)
      << "a typed key was read before the pauses had ended";
}

TEST_F(WindowRun, ClosingTheWindowDuringAPauseEndsTheProgramAtOnce) {
  ASSERT_EQ(
      run_in_window({.program = "worth", .options = "--mute --keys 11", .after_keys = "sleep 1"}),
      0)
      << window_output();
  const auto events = timed_events(folder_ / "window.events");
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[2].second, "stop");
  EXPECT_LT(events[2].first - events[1].first, worked_example_pauses_s / 2)
      << "the program ran on to the end of its pauses";
}

// With SDL's disk audio driver the device's output goes to a file, written for as long
// as the device is open.
TEST_F(WindowRun, TheSoundDeviceClosesOnceTheBeepHasSoundedFromItsFirstSample) {
  const std::string sizes_after_the_beep = R"sh(
tries=0
while ! grep -q ' beep' window.events && [ $tries -lt 100 ]; do
  sleep 0.1
  tries=$((tries + 1))
done
sleep 1
stat -c %s window.sound > sizes
sleep 1
stat -c %s window.sound >> sizes)sh";
  ASSERT_EQ(run_in_window({.program = "numline",
                           .options = "",
                           .environment = "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=window.sound",
                           .keys = {"a"},
                           .after_keys = sizes_after_the_beep}),
            0)
      << window_output();
  const auto sizes = drillkit_testing::text_lines(drillkit_testing::read_file(folder_ / "sizes"));
  ASSERT_EQ(sizes.size(), 2u);
  EXPECT_EQ(sizes[0], sizes[1]) << "the device went on rendering after the beep";

  const std::string sound = drillkit_testing::read_file(folder_ / "window.sound");
  constexpr std::size_t beep_bytes = 44100 / 4 * sizeof(std::int16_t);  // 16-bit mono
  ASSERT_GE(sound.size(), beep_bytes);
  std::int16_t first_sample = 0;
  std::memcpy(&first_sample, sound.data(), sizeof first_sample);
  EXPECT_NE(first_sample, 0) << "the beep's start was cut";
}

// A desktop matches windows to the desktop entry by their class: every program of the chain
// must have the entry's StartupWMClass, whatever program file it is.
TEST_F(WindowRun, EveryProgramsWindowHasTheProductsTitleAndClass) {
  const std::string read_properties =
      R"sh(xprop -id "$window" WM_CLASS _NET_WM_NAME > window.props)sh";
  for (const std::string program : {"menu", "timesign", "numline", "worth", "balance"}) {
    ASSERT_EQ(run_in_window({.program = program, .after_keys = read_properties}), 0)
        << program << ": " << window_output();
    const std::string properties = drillkit_testing::read_file(folder_ / "window.props");
    EXPECT_NE(
        properties.find("WM_CLASS(STRING) = \"" DRILL_APP_CLASS "\", \"" DRILL_APP_CLASS "\""),
        std::string::npos)
        << program << ": " << properties;
    EXPECT_NE(properties.find("_NET_WM_NAME(UTF8_STRING) = \"" DRILL_PRODUCT_NAME "\""),
              std::string::npos)
        << program << ": " << properties;
  }
}

}  // namespace
