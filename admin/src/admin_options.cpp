/*
 * Turns the command line into a filled NewClass by way of CLI11. Names and folder are checked
 * while parsing, so a bad value leaves by the same ParseError path, with status 2, as an unknown
 * option. The defaults are filled in only after a good parse, since both of them derive from the
 * class's name.
 */
#include "admin_options.h"

#include <cstdio>

#include "cli11_app.h"

namespace admin {
namespace {

// A folder as a settings line holds it: absolute, on one line, without blanks at its ends.
std::string folder_fault(const std::string& folder) {
  // The empty test comes first, as front() and back() need at least one character.
  if (folder.empty() || folder.front() != '/') return "must be an absolute path";
  if (folder.find_first_of("\n\r") != std::string::npos) return "may not hold a line end";
  if (folder.back() == ' ' || folder.back() == '\t') return "may not end in a blank";
  return {};
}

}  // namespace

std::optional<int> parse_admin_options(int argc, char** argv, const std::string& program,
                                       NewClass& request) {
  CLI::App app{"Sets up the drill tutors in a lab.", program};
  app.set_version_flag("--version", program + " " + DRILL_VERSION);
  app.require_subcommand(1);
  std::string folder;
  auto* new_class = app.add_subcommand(
      "new-class",
      "Makes a class's folder, which the members of its group may write into, and sets it as "
      "their class folder in " DRILL_SYSCONFDIR "/drilltutors/drilltutors.conf.");
  // CLI11 takes an empty string from a validator as a pass and other text as the error message,
  // which is just what name_fault returns.
  const CLI::Validator name_check([](std::string& name) { return name_fault(name); }, "");
  new_class->add_option("NAME", request.name, "the class's name")->required()->check(name_check);
  new_class->add_option("--group", request.group, "its students' Unix group (default: NAME)")
      ->check(name_check);
  new_class->add_option("--folder", folder, "its class folder (default: /srv/drilltutors/NAME)")
      ->type_name("DIR")
      ->check(CLI::Validator([](std::string& text) { return folder_fault(text); }, ""));
  new_class->add_option("--root", request.root, "work under DIR instead of /")->type_name("DIR");
  // The help and version exceptions derive from ParseError, so they are caught before it; the
  // other way round, --help would end with status 2.
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::printf("%s", app.help().c_str());
    return 0;
  } catch (const CLI::CallForVersion&) {
    std::printf("%s %s\n", program.c_str(), DRILL_VERSION);
    return 0;
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "%s: %s\n", program.c_str(), e.what());
    return 2;
  }
  // For "new-class class7b" alone, the group becomes class7b and the folder
  // /srv/drilltutors/class7b.
  if (request.group.empty()) request.group = request.name;
  request.folder = folder.empty() ? "/srv/drilltutors/" + request.name : folder;
  return std::nullopt;
}

}  // namespace admin
