// drilltutors-server: the school server. Serves the tutors' site and the API that every device
// of a class sends its answers to, and the teacher's pages that read them.

#include <sys/resource.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <sstream>

#include "api.h"
#include "cli11_app.h"
#include "drillkit/program_name.h"
#include "password_input.h"
#include "request_checks.h"
#include "secrets.h"
#include "server_settings.h"
#include "store.h"
#include "store_schema.h"
#include "teacher_pages.h"

namespace {

using namespace school_server;

// Wall-clock time in milliseconds since the Unix epoch. The Api gets this function as its clock,
// so a change of the system's time shows in it.
std::int64_t now_ms() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// nullopt means that the file could not be opened; an empty file gives an empty string. main
// depends on the difference when it decides whether a missing settings file matters.
std::optional<std::string> file_text(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Each connection is a file descriptor: take every one the system allows this process.
void raise_open_file_limit() {
  rlimit limit{};
  // A process may raise its soft limit up to the hard one without special rights. A failure is
  // passed over: the server then runs with the limit it had.
  if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &limit);
  }
}

// Returns the process's exit status: 2 for a name that is not accepted, 1 when the password or its
// hash cannot be had, 0 when it is stored. The name is checked before anyone is asked to type a
// password.
int add_teacher(Store& store, const std::string& name) {
  if (const std::string fault = teacher_name_fault(name); !fault.empty()) {
    std::cerr << "--add-teacher: the name " << fault << '\n';
    return 2;
  }
  std::string error;
  const auto password = read_new_password(error);
  if (!password) {
    std::cerr << "--add-teacher: " << error << "; nothing changed\n";
    return 1;
  }
  const auto hash = password_hash(*password);
  if (!hash) {
    std::cerr << "--add-teacher: not enough memory to hash the password\n";
    return 1;
  }
  // set_teacher tells by its result whether the name was new, which only changes the wording: a
  // known teacher gets the new password without a question.
  const bool added = store.set_teacher(name, *hash);
  std::cout << (added ? "Added the teacher " : "Changed the password of the teacher ") << name
            << '\n';
  return 0;
}

int add_class(Store& store, const std::string& class_name, const std::string& teacher_name,
              const ApiSettings& settings) {
  const auto teacher = store.teacher(teacher_name);
  if (!teacher) {
    std::cerr << "--add-class: no teacher is called " << teacher_name
              << " (--add-teacher adds one)\n";
    return 1;
  }
  // An empty name and one made only of spaces both give npos here. The name is otherwise stored as
  // it was given, spaces included.
  if (class_name.find_first_not_of(' ') == std::string::npos) {
    std::cerr << "--add-class: the class needs a name\n";
    return 2;
  }
  // Each attempt makes a new code, and an empty result from the store leads to the next. After
  // eight the command gives up with status 1 instead of looping without end.
  for (int attempt = 0; attempt < 8; ++attempt)
    if (const auto made = store.add_class(teacher->id, class_name, new_class_code())) {
      std::cout << "Class " << made->id << " \"" << made->name << "\" of " << teacher->name
                << ": code " << shown_class_code(made->code);
      if (!settings.public_url.empty())
        std::cout << ", join link " << settings.public_url
                  << (settings.public_url.ends_with('/') ? "" : "/")
                  << "?join=" << shown_class_code(made->code);
      std::cout << '\n';
      return 0;
    }
  std::cerr << "--add-class: no free class code was found; try again\n";
  return 1;
}

}  // namespace

// Goes from the command line to the settings, the secrets and the store, and then does one job:
// set up the schema, add a teacher, add a class or serve. The status is 2 for a wrong option or
// setting and 1 for a failure while working. Each step returns at once on a fault, so nothing in
// the store changes before the options and the settings have been accepted.
int main(int argc, char** argv) {
  // --help and --version name the command as it was typed, without its folder.
  const std::string program = drillkit::started_name(argc, argv, "drilltutors-server");
  CLI::App app{
      "The school server of the drill tutors: the site, the devices' answers and the "
      "teacher's pages on one port.",
      program};
  std::string config_file = DRILL_SERVER_CONFIG;
  SettingOptions options;
  bool init_store = false;
  std::string new_teacher, new_class, class_teacher;
  app.add_option("--config", config_file, "the settings file")
      ->type_name("FILE")
      ->capture_default_str();
  app.add_option("--listen", options.listen, "address and port (a port of 0: one the system picks)")
      ->type_name("ADDRESS:PORT");
  app.add_option("--cert", options.certificate, "the TLS certificate chain (PEM): serve HTTPS")
      ->type_name("FILE");
  app.add_option("--key", options.private_key, "the certificate's private key (PEM)")
      ->type_name("FILE");
  app.add_flag("--allow-plain-http", options.allow_plain_http,
               "listen on other addresses than loopback without TLS");
  app.add_option("--store", options.store, "sqlite:FILE or postgresql:CONNINFO")
      ->type_name("STORE");
  app.add_option("--site", options.site, "the tutors' site folder")->type_name("DIR");
  app.add_option("--public-url", options.public_url,
                 "the server's address as devices reach it, for join links")
      ->type_name("URL");
  auto* init_flag =
      app.add_flag("--init-store", init_store, "create or migrate the store's schema, then exit");
  auto* teacher_option =
      app.add_option("--add-teacher", new_teacher,
                     "add a teacher (or set their password), asked for on the terminal or read as "
                     "one line from standard input")
          ->type_name("NAME");
  auto* class_option =
      app.add_option("--add-class", new_class, "make a class for --teacher and print its code")
          ->type_name("NAME");
  app.add_option("--teacher", class_teacher, "the teacher of --add-class")
      ->type_name("NAME")
      ->needs(class_option);
  // Together with the needs() above, --add-class and --teacher are accepted only as a pair. This
  // call looks the option up by its name, so it must come after --teacher has been added.
  class_option->needs("--teacher");
  init_flag->excludes(teacher_option)->excludes(class_option);
  teacher_option->excludes(class_option);
  app.set_version_flag("--version", program + " " + DRILL_VERSION);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 reports --help and --version as parse errors too; exit() prints their text and gives 0
    // for them. Its various codes for real errors all become 2.
    return app.exit(e) == 0 ? 0 : 2;
  }

  const bool default_config = app.count("--config") == 0;
  const auto config_text = file_text(config_file);
  // Only a file named with --config has to exist. When the default one is missing, the server goes
  // on with the built-in defaults and the options.
  if (!config_text && !default_config) {
    std::cerr << config_file << ": cannot read\n";
    return 2;
  }
  ServerSettings defaults;
  defaults.store = DRILL_SERVER_STORE;
  // The built-in site folder counts only if it is there; otherwise site stays unset and the server
  // runs without one.
  if (std::filesystem::is_directory(DRILL_SERVER_SITE)) defaults.http.site = DRILL_SERVER_SITE;
  const SettingsReading reading = read_server_settings(config_text, options, defaults);
  if (!reading.settings) {
    std::cerr << (config_text ? config_file + ": " : "") << reading.error << '\n';
    return 2;
  }
  const ServerSettings& settings = *reading.settings;
  // Comes before the store and the commands, since adding a teacher hashes a password and adding a
  // class makes a code.
  if (!init_secrets()) {
    std::cerr << "libsodium cannot start (no random source)\n";
    return 1;
  }
  try {
    if (const std::string fault = store_setting_fault(settings.store); !fault.empty()) {
      // Not the setting itself: it may be a connection string with a password in it.
      std::cerr << "store: " << fault << '\n';
      return 2;
    }
    Store store(settings.store, settings.http.workers);
    if (init_store) {
      // migrate() gives the version it found, so a result equal to the newest one means that there
      // was nothing to do.
      const int before = store.migrate();
      std::cout << (before == newest_schema_version() ? "The store's schema is up to date"
                                                      : "The store's schema is now")
                << " (version " << newest_schema_version() << ")\n";
      return 0;
    }
    // A new store is made, and an older one moved forward, so that one command starts a
    // classroom's server.
    store.migrate();
    if (!new_teacher.empty()) return add_teacher(store, new_teacher);
    if (!new_class.empty()) return add_class(store, new_class, class_teacher, settings.api);
    raise_open_file_limit();
    // The lambda below refers to api, and api to the store. Both outlive the calls, because
    // serve_http joins its workers before it returns.
    Api api(store, settings.api, now_ms);
    serve_http(
        settings.http, [&api](const ApiRequest& request) { return api.handle(request); },
        teacher_page,
        [](const std::string& url) { std::cout << "listening on " << url << std::endl; });
    return 0;
  } catch (const StoreError& error) {
    std::cerr << "store: " << error.what() << '\n';
    return 1;
  } catch (const std::runtime_error& error) {
    std::cerr << error.what() << '\n';
    return 1;
  }
}
