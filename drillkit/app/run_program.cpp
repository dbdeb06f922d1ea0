#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "command_line.h"
#include "drillkit/app.h"
#include "drillkit/default_handover.h"
#include "drillkit/handover_file.h"
#include "drillkit/headless_platform.h"
#include "drillkit/lesson.h"
#include "drillkit/screen_files.h"
#include "drillkit/screen_text.h"
#include "drillkit/tutor_profile.h"
#include "drillkit/utf8_text.h"
#include "drillkit/window_loader.h"
#include "next_program.h"
#include "private_handover.h"

namespace drillkit {

namespace {

void write_outputs(const CommandLine& line, const Screen& screen) {
  auto report = [](bool written, const std::string& file) {
    if (!written) std::fprintf(stderr, "cannot write %s\n", file.c_str());
  };
  if (!line.screen_raw.empty()) report(write_screen_raw(screen, line.screen_raw), line.screen_raw);
  if (!line.screen_png.empty())
    report(write_screen_png(screen, line.screen_png, line.window.palette), line.screen_png);
  if (!line.screen_text.empty()) {
    std::FILE* file = std::fopen(line.screen_text.c_str(), "wb");
    report(file != nullptr, line.screen_text);
    if (file) {
      std::string text = drillkit::screen_text(screen);
      std::fwrite(text.data(), 1, text.size(), file);
      std::fclose(file);
    }
  }
}

int dump_handover(const std::string& file) {
  HandOver record;
  std::string error;
  if (!read_handover(file, record, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  std::printf("%s\n", handover_json(record).c_str());
  return 0;
}

std::unique_ptr<Platform> make_platform(const CommandLine& line) {
  if (line.headless) return std::make_unique<HeadlessPlatform>(line.clock_s);
  return load_window_platform(line.window);
}

// Hands the run on to the next program; returns only when it could not be started.
int start_next(CommandLine& line, Machine& machine, const HandOver& record,
               const std::string& program) {
  std::string error;
  if (line.handover_file.empty()) line.handover_file = make_private_handover_file().string();
  if (line.handover_file.empty())
    std::fprintf(stderr, "cannot make a file for the hand-over record\n");
  else if (!write_handover(line.handover_file, record, error))
    std::fprintf(stderr, "%s\n", error.c_str());
  std::vector<std::string> unread_keys;
  try {
    unread_keys = machine.take_unread_keys();
  } catch (const ProgramEnd&) {
    machine.log("stop");  // the window was closed while control was being handed over
    return 0;
  }
  std::fflush(nullptr);
  error = replace_process(program, command_line_for_next(line, unread_keys, machine.clock_s()));
  std::fprintf(stderr, "cannot start %s: %s\n", program.c_str(), error.c_str());
  machine.log("stop");
  return 0;
}

void remove_private_handover_file(const CommandLine& line) {
  if (line.handover_file.empty() || !is_private_handover_file(line.handover_file)) return;
  std::error_code ignored;
  std::filesystem::remove(line.handover_file, ignored);
}

}  // namespace

int run_program(int argc, char** argv, const ProgramInfo& info,
                const std::function<void(Machine&, HandOver&)>& body) {
  CommandLine line;
  if (auto status = parse_command_line(argc, argv, info.name, info.description, line))
    return *status;
  if (!line.dump_handover.empty()) return dump_handover(line.dump_handover);

  HandOver record = default_handover(info.default_record_for);
  if (!line.handover_file.empty() && std::filesystem::exists(line.handover_file)) {
    std::string error;
    if (!read_handover(line.handover_file, record, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 2;
    }
  }
  if (line.first_name) record.first_name = utf8_to_cp437(*line.first_name);
  if (line.last_name) record.last_name = utf8_to_cp437(*line.last_name);

  std::unique_ptr<Platform> platform;
  try {
    platform = make_platform(line);
  } catch (const std::runtime_error& e) {
    std::fprintf(stderr, "%s: cannot open the window: %s (try --headless)\n",
                 std::string(info.name).c_str(), e.what());
    return 1;
  }
  EventLog events = line.events.empty() ? EventLog{} : EventLog{line.events};
  Machine machine{*platform, line.keys, std::move(events)};

  int status = 0;
  std::string next_program;
  try {
    body(machine, record);
  } catch (const HandTo& hand) {
    next_program = hand.next_program;
  } catch (const StopMessage&) {
    status = 4;
  } catch (const ProgramEnd& end) {
    if (end.status == 0) machine.log("stop");
    status = end.status;
  }
  write_outputs(line, machine.screen());
  if (!next_program.empty()) status = start_next(line, machine, record, next_program);
  remove_private_handover_file(line);
  return status;
}

int run_tutor(int argc, char** argv, Tutor tutor, Drill& drill) {
  const TutorProfile& profile = tutor_profile(tutor);
  ProgramInfo info{profile.name, "a drill tutor of the pre-algebra suite", tutor};
  return run_program(argc, argv, info, [&](Machine& machine, HandOver& record) {
    Lesson lesson{machine, record, profile, drill};
    lesson.run();
  });
}

}  // namespace drillkit
