// The real window under a virtual X server: keys typed into it must give the same screen
// as a headless run of the same keys.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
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
#include "drillkit/palette.h"
#include "drillkit/screen.h"
#include "drillkit/touch_keys.h"
#include "drillkit_testing/files.h"
#include "drillkit_testing/lesson_rig.h"
#include "drillkit_testing/scratch_folder.h"
#include "drillkit_testing/scratch_speech_server.h"
#include "window_image.h"

namespace {

namespace fs = std::filesystem;

const char* const launcher = DRILL_BIN_DIR "/menu";
// Every program's window shows the product's name, so the runs find their window by it.
const char* const window_title = DRILL_PRODUCT_NAME;
// Names typed with corrections: the launcher then waits at its tutor list.
const char* const typed_keys = "Anx{bs}n{enter}Smiht{left}{left}{del}{end}t{enter}";

bool tools_installed() {
  for (const std::string tool : {"xvfb-run", "xauth", "xdotool", "xprop", "evilwm"}) {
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
    if (!tools_installed()) GTEST_SKIP() << "needs xvfb-run, xauth, xdotool, xprop and evilwm";
  }

  // What a run in a window does: the program and its options, the environment it runs
  // in, the keys typed once it shows, and a shell step run after them (by default: wait
  // until its events say it has read them all; $pid is the program's, $window its window).
  // Full screen needs a window manager, which the other runs do without, as a kiosk may.
  struct WindowScript {
    std::string program = "menu";
    std::string options = "--mute";
    std::string environment{};
    std::vector<std::string> keys{};
    std::string after_keys{};
    bool window_manager = false;
  };

  // Runs the program in a window on a virtual X server as the script says, then closes it
  // (SIGTERM, which SDL turns into the same quit event as the window's close button).
  // Returns the program's status. Under the leak checker, the X, GL and D-Bus libraries
  // that SDL loads (and unloads at exit) leave allocations it cannot attribute; the
  // headless runs keep the check.
  int run_in_window(const WindowScript& run) {
    std::ostringstream script;
    script << "cd " << shell_quoted(folder_.string()) << " || exit 90\n";
    if (run.window_manager) {
      // Started once it holds the display, so that it manages the program's window.
      script << R"sh(evilwm -fn fixed -bw 0 -snap 0 > wm.err 2>&1 &
tries=0
until xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || [ $tries -ge 100 ]; do
  sleep 0.05
  tries=$((tries + 1))
done
)sh";
    }
    script << run.environment << " ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" "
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

  // The launcher's screen when it first waits for a key, as a headless run ends with it.
  std::string first_screen() {
    EXPECT_EQ(run_headless(""), 3);
    return drillkit_testing::read_file(folder_ / "headless.raw");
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

// The shell step that, once the wait that takes `accepts` has begun, clicks the middle of the
// key `key` on the panel below the screen, in a window of scale `scale`.
std::string click_once_offered(const std::string& accepts, const drillkit::AcceptedKeys& keys,
                               const std::string& key, int scale) {
  const auto layout = drillkit::lay_out_touch_keys(keys);
  const auto button = std::find_if(layout.begin(), layout.end(),
                                   [&](const drillkit::TouchKey& k) { return k.key == key; });
  if (button == layout.end()) return "exit 92\n";
  const int x = scale * (button->x + button->width / 2);
  const int y = scale * (drillkit::screen_height + button->y + button->height / 2);
  return "tries=0\nuntil grep -q ' accepts " + accepts +
         "$' window.events 2> /dev/null || [ $tries -ge 200 ]; do\n"
         "  sleep 0.05\n  tries=$((tries + 1))\ndone\n"
         "xdotool mousemove --window \"$window\" " +
         std::to_string(x) + " " + std::to_string(y) + " click 1\n";
}

// A letter that code page 437 lacks, typed on the keyboard, arrives as its nearest letter.
// xdotool types a character the keyboard's map lacks by mapping a spare key to it for the
// moment; the map can reach the window after the key itself (always the first such map, so a
// character that is not counted goes first; on a loaded machine now and then a later one), and
// the letter is lost on the way. So each letter is typed once the one before it has arrived,
// and a lost one is typed again (three tries); a letter the program drops never arrives.
TEST_F(WindowRun, LettersTheCodePageLacksArriveAsTheirNearestLetters) {
  const std::string type_each = R"sh(
type_until_read() {
  for try in 1 2 3; do
    xdotool type -- "$1"
    tries=0
    until grep -q " key $2\$" window.events 2> /dev/null || [ $tries -ge 60 ]; do
      sleep 0.05
      tries=$((tries + 1))
    done
    if grep -q " key $2\$" window.events 2> /dev/null; then return 0; fi
  done
}
type_until_read 'Ł' L
type_until_read 'ć' c
type_until_read 'é' é
)sh";
  ASSERT_EQ(run_in_window({.keys = {"½"}, .after_keys = type_each}), 0) << window_output();
  std::vector<std::string> keys = keys_read(folder_ / "window.events");
  if (!keys.empty() && keys.front() == "½") keys.erase(keys.begin());
  EXPECT_EQ(keys, (std::vector<std::string>{"L", "c", "é"}));
}

TEST_F(WindowRun, TouchKeysBelowTheScreenTypeTheKeyTheyShow) {
  // Option 1, then one problem: each tapped once its wait has put it on the panel.
  const std::string taps =
      click_once_offered("1-3", drillkit::AcceptedKeys().add_range('1', '3'), "1", 2) +
      click_once_offered("1-5", drillkit::AcceptedKeys().add_range('1', '5'), "1", 2) + R"sh(
tries=0
while [ "$(grep -c ' key ' window.events)" -lt 2 ] && [ $tries -lt 200 ]; do
  sleep 0.05
  tries=$((tries + 1))
done)sh";
  ASSERT_EQ(
      run_in_window(
          {.program = "timesign", .options = "--mute --touch-keys --scale 2", .after_keys = taps}),
      0)
      << window_output();
  EXPECT_EQ(keys_read(folder_ / "window.events"), (std::vector<std::string>{"1", "1"}));
}

// Read-aloud in a window reaches the desktop's speech service with the texts that the
// headless run's say events give.
TEST_F(WindowRun, ReadAloudSpeaksTheScreensTextsThroughTheSpeechService) {
  drillkit_testing::ScratchSpeechServer speech;
  if (!speech.skip_reason().empty()) GTEST_SKIP() << speech.skip_reason();
  const std::string wait_for_the_greeting = "tries=0\nuntil grep -q '^First name:$' " +
                                            shell_quoted(speech.spoken_file().string()) +
                                            " 2> /dev/null || [ $tries -ge 200 ]; do\n"
                                            "  sleep 0.05\n  tries=$((tries + 1))\ndone";
  ASSERT_EQ(run_in_window({.options = "--mute --read-aloud",
                           .environment = "SPEECHD_ADDRESS=" + shell_quoted(speech.address()),
                           .after_keys = wait_for_the_greeting}),
            0)
      << window_output();
  EXPECT_TRUE(speech.spoken().starts_with("Welcome! Please type your name.\nFirst name:\n"))
      << speech.spoken();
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

// No run waits for the sound device before its first frame: SDL's audio starts with the first
// sound. numline beeps at a key that is no choice of its title.
TEST_F(WindowRun, TheSoundDeviceIsLookedForAtTheFirstSoundNotBefore) {
  struct Case {
    std::string name;
    std::string environment;
    bool device_written;  // the disk driver's file, made when the device opens
    std::string message;  // on stderr, once the beep was due (the disk driver says it opened)
  };
  const Case cases[] = {
      {"a device", "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=window.sound", true,
       "Writing to file [window.sound]"},
      {"no device", "SDL_AUDIODRIVER=no_such_driver", false, "No sound device"},
  };
  const std::string beep_after_a_while = R"sh(
sleep 1
ls window.sound > before.ls 2> /dev/null
cp window.err before.err
xdotool type a
tries=0
while ! grep -q ' beep' window.events && [ $tries -lt 100 ]; do
  sleep 0.1
  tries=$((tries + 1))
done
sleep 0.5
ls window.sound > after.ls 2> /dev/null)sh";
  for (const Case& c : cases) {
    ASSERT_EQ(run_in_window({.program = "numline",
                             .options = "",
                             .environment = c.environment,
                             .after_keys = beep_after_a_while}),
              0)
        << c.name << ": " << window_output();
    EXPECT_EQ(drillkit_testing::read_file(folder_ / "before.ls"), "") << c.name;
    EXPECT_EQ(drillkit_testing::read_file(folder_ / "before.err"), "") << c.name;
    EXPECT_EQ(drillkit_testing::read_file(folder_ / "after.ls") == "window.sound\n",
              c.device_written)
        << c.name;
    const std::string errors = drillkit_testing::read_file(folder_ / "window.err");
    EXPECT_NE(errors.find(c.message), std::string::npos) << c.name << ": " << errors;
    std::filesystem::remove(folder_ / "window.sound");
  }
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

// The window as the screen should show in it: `screen` (64000 colour numbers) scaled by
// `scale` with its top left corner at (left, top), the rest the background colour.
window_grab::WindowImage expected_window(const std::string& screen, int width, int height,
                                         int scale, int left, int top) {
  const auto rgb = [](std::uint8_t colour) {
    const auto& [red, green, blue] = drillkit::default_palette[colour & 3u];
    return std::uint32_t{red} << 16 | std::uint32_t{green} << 8 | blue;
  };
  window_grab::WindowImage image{width, height, std::vector<std::uint32_t>(width * height, rgb(0))};
  for (int y = 0; y < drillkit::screen_height * scale; ++y)
    for (int x = 0; x < drillkit::screen_width * scale; ++x)
      image.pixels[(top + y) * width + left + x] =
          rgb(static_cast<std::uint8_t>(screen[(y / scale) * drillkit::screen_width + x / scale]));
  return image;
}

// How a grab differs from what was expected, for a failure's message; empty when it does not.
std::string image_difference(const std::optional<window_grab::WindowImage>& actual,
                             const window_grab::WindowImage& expected) {
  if (!actual) return "no image was grabbed";
  if (actual->width != expected.width || actual->height != expected.height)
    return "the window is " + std::to_string(actual->width) + " x " +
           std::to_string(actual->height) + ", not " + std::to_string(expected.width) + " x " +
           std::to_string(expected.height);
  int count = 0;
  std::size_t first = 0;
  for (std::size_t i = 0; i < expected.pixels.size(); ++i)
    if (actual->pixels[i] != expected.pixels[i] && count++ == 0) first = i;
  if (count == 0) return {};
  char colours[64];
  std::snprintf(colours, sizeof colours, "#%06x instead of #%06x", actual->pixels[first],
                expected.pixels[first]);
  return std::to_string(count) + " pixels differ, the first at (" +
         std::to_string(first % expected.width) + ", " + std::to_string(first / expected.width) +
         "): " + colours;
}

// The X display is 1024 x 768. Resized to 1000 x 500 the window fits the screen twice over
// (640 x 400, centred); full screen, three times (960 x 600).
constexpr int display_width = 1024;
constexpr int display_height = 768;
constexpr int resized_width = 1000;
constexpr int resized_height = 500;

// The window's pixels, read back from the X server, in each of its states: its first frame
// at the scale asked for, resized (the largest whole scale that fits, centred, the bars in the
// background colour), full screen after F11 and back after F11 again; through both renderers.
TEST_F(WindowRun, TheWindowShowsTheScreenScaledLetterboxedAndFullScreenWithEitherRenderer) {
  struct Case {
    std::string renderer;
    int scale;
  };
  const Case cases[] = {{"software", 3}, {"software", 1}, {"gpu", 3}, {"gpu", 2}};
  const std::string screen = first_screen();
  ASSERT_EQ(screen.size(), 64000u);
  const std::string resized = "resized";
  const std::map<std::string, window_grab::WindowImage> states{
      {resized, expected_window(screen, resized_width, resized_height, 2, (resized_width - 640) / 2,
                                (resized_height - 400) / 2)},
      {"full", expected_window(screen, display_width, display_height, 3, (display_width - 960) / 2,
                               (display_height - 600) / 2)},
  };
  for (const auto& [name, image] : states)
    ASSERT_TRUE(window_grab::write_ppm(image, folder_ / (name + ".expected")));
  const std::string grab = shell_quoted(WINDOW_GRAB);
  const std::string steps =
      grab + " $pid first.ppm\n" + "xdotool windowmove $window 0 0 windowsize $window " +
      std::to_string(resized_width) + " " + std::to_string(resized_height) + "\n" + grab +
      " $pid resized.ppm resized.expected\n"
      "xdotool windowfocus --sync $window key F11\n" +
      grab + " $pid full.ppm full.expected\n" + "xdotool windowfocus --sync $window key F11\n" +
      grab + " $pid back.ppm resized.expected\n";
  for (const Case& c : cases) {
    const std::string name = c.renderer + " at scale " + std::to_string(c.scale);
    const auto first = expected_window(screen, drillkit::screen_width * c.scale,
                                       drillkit::screen_height * c.scale, c.scale, 0, 0);
    const std::pair<std::string, const window_grab::WindowImage*> grabs[] = {
        {"first", &first},
        {"resized", &states.at(resized)},
        {"full", &states.at("full")},
        {"back", &states.at(resized)},
    };
    // On a loaded machine the window manager now and then leaves a full-screen change undone
    // (the window keeps its size although the program took the key): a case whose grabs differ
    // runs once more, and fails when it fails again.
    std::vector<std::string> faults;
    for (int attempt = 1; attempt <= 2; ++attempt) {
      ASSERT_EQ(run_in_window({.options = "--mute --renderer " + c.renderer + " --scale " +
                                          std::to_string(c.scale),
                               .after_keys = steps,
                               .window_manager = true}),
                0)
          << name << ": " << window_output();
      faults.clear();
      for (const auto& [grab_name, expected] : grabs)
        if (const std::string difference =
                image_difference(window_grab::read_ppm(folder_ / (grab_name + ".ppm")), *expected);
            !difference.empty())
          faults.push_back(name + ", " + grab_name + ": " + difference);
      if (faults.empty()) break;
      std::fprintf(stderr, "%s: try %d differs: %s\n", name.c_str(), attempt, faults[0].c_str());
    }
    for (const std::string& fault : faults) ADD_FAILURE() << fault;
  }
}

// Where the window's renderer comes from, seen in the libraries the program has loaded: only
// the GPU path loads OpenGL.
TEST_F(WindowRun, TheRendererComesFromTheOptionElseTheUsersSettingElseSoftware) {
  struct Case {
    std::string name;
    std::string options;
    std::string setting;  // the user's drilltutors.conf
    bool opengl_loaded;
    std::string message;  // on stderr
  };
  const Case cases[] = {
      {"no option, no setting", "", "", false, ""},
      {"the setting", "", "renderer = gpu\n", true, ""},
      {"the option over the setting", "--renderer software", "renderer = gpu\n", false, ""},
      {"the option", "--renderer gpu", "", true, ""},
      {"a setting that names none", "", "renderer = vulkan\n", false,
       "renderer = vulkan is neither software nor gpu"},
  };
  const std::string count_opengl = "grep -c -E 'libGLX_mesa|_dri[.]so' /proc/$pid/maps > gl";
  for (const Case& c : cases) {
    const fs::path config = folder_ / "config";
    fs::create_directories(config / "drilltutors");
    drillkit_testing::write_file(config / "drilltutors" / "drilltutors.conf", c.setting);
    ASSERT_EQ(run_in_window({.options = "--mute " + c.options,
                             .environment = "XDG_CONFIG_HOME=" + shell_quoted(config.string()),
                             .after_keys = count_opengl}),
              0)
        << c.name << ": " << window_output();
    EXPECT_EQ(drillkit_testing::read_file(folder_ / "gl") != "0\n", c.opengl_loaded) << c.name;
    const std::string errors = drillkit_testing::read_file(folder_ / "window.err");
    if (c.message.empty())
      EXPECT_EQ(errors, "") << c.name;
    else
      EXPECT_NE(errors.find(c.message), std::string::npos) << c.name << ": " << errors;
  }
}

}  // namespace
