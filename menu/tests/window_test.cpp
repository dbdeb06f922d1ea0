// The real window under a virtual X server: keys typed into it must give the same screen
// as a headless run of the same keys.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "drillkit/key_notation.h"
#include "drillkit_testing/files.h"
#include "drillkit_testing/lesson_rig.h"
#include "drillkit_testing/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

const char* const program = MENU_PROGRAM;
// Names typed with corrections: the launcher then waits at its tutor list.
const char* const typed_keys = "Anx{bs}n{enter}Smiht{left}{left}{del}{end}t{enter}";

bool tools_installed() {
  for (const std::string tool : {"xvfb-run", "xauth", "xdotool"}) {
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
    if (!tools_installed()) GTEST_SKIP() << "needs xvfb-run, xauth and xdotool";
  }

  // Runs the program in a window on a virtual X server, types the keys once it shows,
  // then, when its events say it has read them all, closes it (SIGTERM, which SDL turns
  // into the same quit event as the window's close button). Returns the program's status.
  // Under the leak checker, the X, GL and D-Bus libraries that SDL loads (and unloads at
  // exit) leave allocations it cannot attribute; the headless runs keep the check.
  int run_in_window(const std::vector<std::string>& keys) {
    std::ostringstream script;
    script << "cd " << shell_quoted(folder_.string()) << " || exit 90\n"
           << "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" "
           << shell_quoted(program) << R"sh( --mute --screen-raw window.raw --events window.events \
    2> window.err &
pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^menu$' | head -n 1)
if [ -z "$window" ]; then kill $pid; exit 91; fi
xdotool windowfocus --sync "$window"
)sh";
    for (const std::string& key : keys) script << xdotool_command(key) << "\n";
    script << "keys=" << keys.size() << R"sh(
keys_read() { cat window.events 2> /dev/null | grep -c ' key '; }
tries=0
while [ "$(keys_read)" -lt $keys ] && [ $tries -lt 200 ]; do
  sleep 0.1
  tries=$((tries + 1))
done
kill -TERM $pid
wait $pid
)sh";
    std::ofstream(folder_ / "window.sh") << script.str();
    const std::string command = "xvfb-run -a -s '-screen 0 1024x768x24' sh " +
                                shell_quoted((folder_ / "window.sh").string()) + " > " +
                                shell_quoted((folder_ / "xvfb.out").string()) + " 2>&1";
    return exit_status(std::system(command.c_str()));
  }

  int run_headless(const std::string& keys) {
    const std::string command = "cd " + shell_quoted(folder_.string()) + " && " +
                                shell_quoted(program) + " --headless --keys " + shell_quoted(keys) +
                                " --screen-raw headless.raw --events headless.events";
    return exit_status(std::system(command.c_str()));
  }

  drillkit_testing::ScratchFolder scratch_;
  const fs::path& folder_ = scratch_.path();
};

TEST_F(WindowRun, TypedKeysGiveTheScreenOfTheHeadlessRun) {
  const std::vector<std::string> keys = drillkit_testing::keys(typed_keys);

  ASSERT_EQ(run_headless(typed_keys), 3);
  ASSERT_EQ(run_in_window(keys), 0) << drillkit_testing::read_file(folder_ / "xvfb.out")
                                    << drillkit_testing::read_file(folder_ / "window.err");

  EXPECT_EQ(keys_read(folder_ / "window.events"), keys_read(folder_ / "headless.events"));
  const std::string window_screen = drillkit_testing::read_file(folder_ / "window.raw");
  ASSERT_EQ(window_screen.size(), 64000u);
  EXPECT_TRUE(window_screen == drillkit_testing::read_file(folder_ / "headless.raw"))
      << "the window's final screen differs from the headless one";
}

}  // namespace
