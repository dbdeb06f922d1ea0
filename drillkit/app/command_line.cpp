/*
 * Turns argv into a CommandLine with CLI11, and turns a CommandLine back into the arguments with
 * which the next program carries on the same run. Most options are written straight into the
 * caller's CommandLine; the keys, the clock and the renderer wait in locals until CLI11 has
 * accepted the whole line. The two functions mirror each other: an option that must hold along the
 * chain has to be added to both, and what the second one writes must pass the first one's checks.
 */
#include "command_line.h"

#include <cstdio>
#include <cstdlib>

#include "cli11_app.h"
#include "drillkit/answer_history.h"
#include "drillkit/file_name_text.h"
#include "drillkit/key_notation.h"
#include "drillkit/utf8_text.h"
#include "keys_file.h"

namespace drillkit {

std::optional<int> parse_command_line(int argc, char** argv, std::string_view program,
                                      std::string_view description, CommandLine& line) {
  // CLI11 keeps references to the variables bound below and fills them in during parse, so these
  // locals must outlive that call.
  CLI::App app{std::string(description), std::string(program)};
  std::string keys;
  std::string keys_file;
  std::optional<double> clock;
  app.add_option("--handover", line.handover_file, "read the hand-over record from FILE")
      ->type_name("FILE");
  // A CLI11 check returns the text of the fault, and an empty text accepts the value.
  const CLI::Validator name_check([](std::string& name) { return std::string(name_fault(name)); },
                                  "");
  app.add_option("--first-name", line.first_name, "the student's first name")
      ->type_name("NAME")
      ->check(name_check);
  app.add_option("--last-name", line.last_name, "the student's last name")
      ->type_name("NAME")
      ->check(name_check);
  app.add_flag("--headless", line.headless, "no window and no sound: a virtual screen and clock");
  app.add_option("--keys", keys, "keys to type first, e.g. 1{enter}{esc}")->type_name("KEYS");
  app.add_option("--keys-file", keys_file, "the same, read from a file (- for standard input)")
      ->type_name("FILE");
  app.add_option("--clock", clock, "headless: the clock's start in seconds since midnight")
      ->check(CLI::Validator(
          [](std::string& text) {
            char* end = nullptr;
            // The end pointer shows whether the whole text was a number: "12x" stops at the x and
            // an empty text does not move it, so both are refused. The range takes 86399.5 but not
            // 86400, and NaN fails both comparisons.
            double value = std::strtod(text.c_str(), &end);
            bool valid = end != text.c_str() && *end == '\0' && value >= 0 && value < 86400;
            return valid ? std::string{} : "must be seconds since midnight, 0 to below 86400";
          },
          "[0, 86400)"))
      ->type_name("SECONDS");
  app.add_option("--date", line.date, "headless: the date of the answer history's time stamps")
      ->check(CLI::Validator(
          [](std::string& text) {
            return is_stamp_date(text) ? std::string{} : "must be a date YYYY-MM-DD";
          },
          "YYYY-MM-DD"))
      ->type_name("DATE");
  app.add_option("--screen-raw", line.screen_raw, "at the end: the screen as 64000 bytes")
      ->type_name("FILE");
  app.add_option("--screen-png", line.screen_png, "at the end: the screen as a PNG")
      ->type_name("FILE");
  app.add_option("--screen-text", line.screen_text, "at the end: the text grid, UTF-8")
      ->type_name("FILE");
  app.add_option("--events", line.events, "append one line per event to FILE")->type_name("FILE");
  app.add_option("--dump-handover", line.dump_handover, "print the record in FILE as JSON")
      ->type_name("FILE");
  app.add_option("--class-folder", line.class_folder, "the folder of the class file STUDENTS.DAT")
      ->type_name("DIR");
  app.add_option("--history-server", line.history_server,
                 "send the answer history to this school server (https://...)")
      ->type_name("URL");
  app.add_option("--class-code", line.class_code,
                 "with --history-server: the class this device joins, as the teacher gave it")
      ->type_name("CODE");
  app.add_option("--scale", line.window.scale, "window: whole scale factor of the screen")
      ->check(CLI::Range(1, 12))
      ->capture_default_str();
  app.add_flag("--full-screen", line.window.full_screen, "window: start in full screen (F11)");
  app.add_flag("--mute", line.window.mute, "window: no sound");
  app.add_flag("--read-aloud", line.window.read_aloud,
               "read the texts aloud (the setting read_aloud = yes)");
  app.add_flag("--touch-keys", line.window.touch_keys,
               "window: the keys each wait takes below the screen, to click or touch");
  // The allowed names come from renderer_names, so a renderer added to that table is accepted here
  // too.
  std::vector<std::string> renderers;
  for (const auto& [name, renderer] : renderer_names) renderers.emplace_back(name);
  std::string renderer;
  app.add_option("--renderer", renderer,
                 "window: draw in software, or through the GPU with OpenGL (default: the "
                 "renderer setting, else software)")
      ->check(CLI::IsMember(renderers))
      ->type_name("NAME");
  app.set_version_flag("--version", std::string(program) + " " + DRILL_VERSION);
  try {
    // The order of the handlers matters: CLI11's help and version exceptions derive from
    // ParseError, so with that one first, --help would end with status 2 and a message on stderr.
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::printf("%s", app.help().c_str());
    return 0;
  } catch (const CLI::CallForVersion&) {
    std::printf("%s %s\n", std::string(program).c_str(), DRILL_VERSION);
    return 0;
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "%s: %s\n", std::string(program).c_str(), e.what());
    return 2;
  }
  // Copied only when given, so that without --clock the default start of 36000 stays.
  if (clock) line.clock_s = *clock;
  if (!renderer.empty()) line.renderer = renderer_named(renderer);
  line.window.title = DRILL_PRODUCT_NAME;
  line.window.app_class = DRILL_APP_CLASS;
  std::string error;
  // Captures by reference, so it prints whatever `error` holds at the moment of the call.
  auto fail = [&] {
    std::fprintf(stderr, "%s: %s\n", std::string(program).c_str(), error.c_str());
    return 2;
  };
  auto parsed = parse_keys(keys, &error);
  if (!parsed) return fail();
  line.keys = std::move(*parsed);
  if (!keys_file.empty()) {
    // The file is read on its own, so that a sequence broken at the end of --keys cannot be
    // mended by the file's first bytes.
    auto from_file = read_keys_file(keys_file, error);
    if (!from_file) return fail();
    auto file_keys = parse_keys(*from_file, &error);
    if (!file_keys) {
      // Names the file, to tell a fault in it from one in --keys.
      error = file_name_text(keys_file) + ": " + error;
      return fail();
    }
    // The file's keys follow those of --keys: with 1{enter} there and 2 in the file, the program
    // gets 1, enter, 2.
    line.keys.insert(line.keys.end(), file_keys->begin(), file_keys->end());
  }
  return std::nullopt;
}

std::vector<std::string> command_line_for_next(const CommandLine& line,
                                               const std::filesystem::path& handover_file,
                                               const std::filesystem::path& keys_file,
                                               double clock_s) {
  // The student's names and --dump-handover are not handed on, and the keys travel in a file
  // instead of --keys.
  std::vector<std::string> args{"--handover", handover_file.string()};
  // The clock and the date go along only in a headless run; a start of 36000 is written as
  // 36000.000000. The strings are copied into `args`, so the buffer may end with this block.
  if (line.headless) {
    char clock[32];
    std::snprintf(clock, sizeof clock, "%.6f", clock_s);
    args.insert(args.end(), {"--headless", "--clock", clock, "--date", line.date});
  }
  if (!keys_file.empty()) args.insert(args.end(), {"--keys-file", keys_file.string()});
  // An empty value stands for an option that was not given, and is left out.
  auto pass = [&](const char* option, const std::string& value) {
    if (!value.empty()) args.insert(args.end(), {option, value});
  };
  pass("--screen-raw", line.screen_raw);
  pass("--screen-png", line.screen_png);
  pass("--screen-text", line.screen_text);
  pass("--events", line.events);
  if (line.class_folder) pass("--class-folder", *line.class_folder);
  if (line.history_server) pass("--history-server", *line.history_server);
  if (line.class_code) pass("--class-code", *line.class_code);
  if (line.window.read_aloud) args.emplace_back("--read-aloud");
  // These matter only to a window; --read-aloud above is handed on in a headless run as well.
  if (!line.headless) {
    args.insert(args.end(), {"--scale", std::to_string(line.window.scale)});
    if (line.window.full_screen) args.emplace_back("--full-screen");
    if (line.window.mute) args.emplace_back("--mute");
    if (line.window.touch_keys) args.emplace_back("--touch-keys");
    // Passed only if it was chosen on the command line, so that otherwise the next program still
    // goes by the settings files.
    if (line.renderer)
      args.insert(args.end(), {"--renderer", std::string(renderer_name(*line.renderer))});
  }
  return args;
}

}  // namespace drillkit
