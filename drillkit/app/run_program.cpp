#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "command_line.h"
#include "drillkit/app.h"
#include "drillkit/default_handover.h"
#include "drillkit/file_name_text.h"
#include "drillkit/handover_file.h"
#include "drillkit/headless_platform.h"
#include "drillkit/key_notation.h"
#include "drillkit/lesson.h"
#include "drillkit/pending_records.h"
#include "drillkit/program_name.h"
#include "drillkit/screen_files.h"
#include "drillkit/screen_text.h"
#include "drillkit/tutor_profile.h"
#include "drillkit/utf8_text.h"
#include "drillkit/whole_file.h"
#include "drillkit/window_loader.h"
#include "handover_store.h"
#include "next_program.h"
#include "private_file.h"
#include "student_aids.h"
#include "tutor_history.h"

namespace drillkit {

namespace {

// Room for the keys that a student types in a window while the launcher hands over.
constexpr std::size_t typed_ahead_room = 256;

// A screen output that cannot be written is said with its reason; the run's exit status
// stays the one its ending gives.
void write_outputs(const CommandLine& line, const Screen& screen) {
  auto report = [](const std::string& fault, const std::string& file) {
    if (!fault.empty())
      std::fprintf(stderr, "cannot write %s: %s\n", file_name_text(file).c_str(), fault.c_str());
  };
  if (!line.screen_raw.empty()) report(write_screen_raw(screen, line.screen_raw), line.screen_raw);
  if (!line.screen_png.empty())
    report(write_screen_png(screen, line.screen_png, line.window.palette), line.screen_png);
  if (!line.screen_text.empty())
    report(write_whole_file(line.screen_text, screen_text(screen)), line.screen_text);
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
  if (line.headless)
    return std::make_unique<HeadlessPlatform>(
        line.clock_s, line.window.read_aloud ? ReadAloud::on : ReadAloud::off);
  return load_window_platform(line.window);
}

// Reads the --handover file into the record. A file that does not exist leaves the default
// record; any other fault, even one found before the file is opened (a symlink loop, a name
// too long, a folder that may not be searched), is reported.
bool read_given_handover(const std::string& file, HandOver& record) {
  std::error_code error;
  const auto status = std::filesystem::status(file, error);
  if (status.type() == std::filesystem::file_type::not_found) return true;
  std::string fault;
  if (error)
    fault = file_name_text(file) + ": cannot open: " + error.message();
  else if (read_handover(file, record, fault))
    return true;
  std::fprintf(stderr, "%s\n", fault.c_str());
  return false;
}

// Hands the run on to the next program. Returns nothing once it is started (on the desktop
// it never returns then); else the exit status of this run, which then ends without starting
// another and so logs a stop, whichever step failed.
std::optional<int> start_next(const CommandLine& line, Machine& machine, HandOverStore& store,
                              const HandOver& record, const std::string& program,
                              const std::string& called_as) {
  const int failed = exit_status(EndKind::hand_over);
  if (!store.holds(record)) {
    if (auto error = store.save(record)) {
      std::fprintf(stderr, "cannot start %s: %s\n", program.c_str(), error->c_str());
      machine.log("stop");
      return failed;
    }
  }
  std::vector<std::string> unread_keys;
  try {
    unread_keys = machine.take_unread_keys();
  } catch (const ProgramEnd& end) {
    if (end.kind != EndKind::window_closed) throw;
    machine.log("stop");  // the window was closed while control was being handed over
    return exit_status(end.kind);
  }
  std::string keys_fault;
  const auto keys_file = store.pass_keys(keys_to_notation(unread_keys), keys_fault);
  if (!keys_file) {
    std::fprintf(stderr, "cannot pass the keys on: %s\n", keys_fault.c_str());
    machine.log("stop");
    return failed;
  }
  std::fflush(nullptr);
  const auto error = start_program(
      program, called_as, command_line_for_next(line, store.file(), *keys_file, machine.clock_s()));
  if (!error) return std::nullopt;  // the next program runs once this one has returned
  std::error_code ignored;
  if (!keys_file->empty()) std::filesystem::remove(*keys_file, ignored);
  std::fprintf(stderr, "cannot start %s: %s\n", program.c_str(), error->c_str());
  machine.log("stop");
  return failed;
}

}  // namespace

int run_program(int argc, char** argv, const ProgramInfo& info,
                const std::function<void(ProgramRun&)>& body) {
  const std::string called_as = started_name(argc, argv, info.name);
  CommandLine line;
  if (auto status = parse_command_line(argc, argv, called_as, info.description, line))
    return *status;
  if (!line.dump_handover.empty()) return dump_handover(line.dump_handover);

  HandOver record = default_handover(info.default_record_for);
  if (!line.handover_file.empty() && !read_given_handover(line.handover_file, record)) return 2;
  if (line.first_name) record.first_name = utf8_to_cp437(*line.first_name);
  if (line.last_name) record.last_name = utf8_to_cp437(*line.last_name);

  // Read before the window opens: they say how it draws, and what it offers the student.
  const ClassFolderSources settings = class_folder_sources(line.class_folder);
  std::string renderer_warning;
  line.window.renderer = chosen_renderer(line.renderer, settings.settings, renderer_warning);
  if (!renderer_warning.empty() && !line.headless)
    std::fprintf(stderr, "%s: %s\n", called_as.c_str(), renderer_warning.c_str());
  apply_aid_settings(settings.settings, line.window);
  std::unique_ptr<Platform> platform;
  try {
    platform = make_platform(line);
  } catch (const std::runtime_error& e) {
    std::fprintf(stderr, "%s: cannot open the window: %s (try --headless)\n", called_as.c_str(),
                 e.what());
    return 1;
  }
  const ClassFolder class_folder = resolve_class_folder(settings);
  // What an earlier run kept pending while another program held the lock goes in now, when the
  // lock is free; else it waits for a later run.
  add_pending_records(class_file_in(class_folder.folder), history_file_in(class_folder.folder));
  EventLog events = line.events.empty() ? EventLog{} : EventLog{line.events};
  Machine machine{*platform, line.keys, std::move(events)};
  HandOverStore store{line.handover_file};
  ProgramRun run{machine,
                 record,
                 class_folder,
                 [&](const HandOver& saved) { return store.save(saved); },
                 [&](const HandOver& saved) -> std::optional<std::string> {
                   if (auto error = store.save_for_a_tutor(saved)) return error;
                   // The keys to pass on, and a few that the student may type meanwhile.
                   return store.keep_room_for_keys(
                       keys_to_notation(machine.unread_script_keys()).size() + typed_ahead_room);
                 },
                 line.headless ? line.date : std::string{},
                 school_server_setting({line.history_server, line.class_code}, settings.settings),
                 called_as,
                 settings};
  // The one place where every ending arrives.
  std::optional<ProgramEnd> end;
  try {
    body(run);
  } catch (ProgramEnd& caught) {
    end = std::move(caught);
  }
  if (end && end->kind == EndKind::window_closed) machine.log("stop");
  write_outputs(line, machine.screen());
  int status = end ? exit_status(end->kind) : 0;
  if (end && end->kind == EndKind::hand_over) {
    const auto failed = start_next(line, machine, store, record, end->argument, called_as);
    if (!failed) return 0;  // the record travels on with the next program
    status = *failed;
  }
  store.remove_if_private();
  return status;
}

int run_tutor(int argc, char** argv, Tutor tutor, Drill& drill) {
  const TutorProfile& profile = tutor_profile(tutor);
  ProgramInfo info{tutor_name(tutor), "a drill tutor of the pre-algebra suite", tutor};
  return run_program(argc, argv, info, [&](ProgramRun& run) {
    TutorHistory history{run};
    Lesson lesson{run.machine, run.record, profile, drill, class_file_in(run.class_folder.folder)};
    lesson.save_record = run.save_record;
    lesson.keep_history(history.history());
    lesson.run();
  });
}

}  // namespace drillkit
