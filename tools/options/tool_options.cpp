/*
 * Turns the tools' command lines into option structs with CLI11. Each parse_* function builds its
 * own app, binds the options to fields of the caller's struct and runs the shared parse step,
 * which yields an exit status or nullopt to carry on. An option that is not given leaves its field
 * alone, so defaults are whatever the struct held beforehand. The tutor's name is the one value
 * converted after parsing.
 */
#include "tool_options.h"

#include <map>

#include "cli11_app.h"

namespace tool_options {
namespace {

// Parses argv with the app's options; the exit status when the tool must end at once.
std::optional<int> parse(CLI::App& app, int argc, char** argv) {
  // CLI11 reports --help by throwing too, so both help and errors arrive here; app.exit prints the
  // text and gives the matching status.
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e);
  }
  return std::nullopt;
}

}  // namespace

std::optional<int> parse_icons_options(int argc, char** argv, IconsOptions& options) {
  CLI::App app{"Draws the launcher's desktop icon in the sizes given and as an SVG."};
  app.add_option("folder", options.folder, "the icon theme folder to write into")->required();
  app.add_option("name", options.name, "the icon's name, without an extension")->required();
  // A vector positional takes all the remaining values, so it has to be added after folder and
  // name. The range check applies to each size.
  app.add_option("sizes", options.sizes, "the sides of the PNG icons in pixels")
      ->required()
      ->check(CLI::Range(1, 1024));
  return parse(app, argc, argv);
}

std::optional<int> parse_launcher_pictures_options(int argc, char** argv,
                                                   LauncherPicturesOptions& options) {
  CLI::App app{"Draws the launcher's pictures and writes them as word lists."};
  app.add_option("output", options.output, "the word lists to write (C++ source)")->required();
  app.add_option("--png-dir", options.png_folder,
                 "also write PNGs of the pictures into this folder");
  return parse(app, argc, argv);
}

std::optional<int> parse_title_art_options(int argc, char** argv, TitleArtOptions& options) {
  CLI::App app{"Draws a tutor's title picture and writes it as the tutor's built-in words."};
  // Built from all_tutors, so the accepted names follow that list and need no second copy here.
  std::map<std::string, drillkit::Tutor> tutors;
  for (drillkit::Tutor tutor : drillkit::all_tutors)
    tutors.emplace(std::string(drillkit::tutor_name(tutor)), tutor);
  // The option struct holds the enum value, so the name is parsed into a local string first.
  std::string named_tutor;
  app.add_option("tutor", named_tutor, "whose title")->required()->check(CLI::IsMember(tutors));
  app.add_option("out", options.words_file, "the word file to write (title_words.inc)")->required();
  CLI::Option* png = app.add_option("--png", options.png_file, "also write the title as a PNG");
  // Giving --scale without --png is a command line error, because the scale affects nothing else.
  app.add_option("--scale", options.scale, "the PNG's pixel size")
      ->check(CLI::Range(1, 16))
      ->needs(png);
  if (auto status = parse(app, argc, argv)) return status;
  // This must follow the status check: only after a successful parse is the name sure to be a key
  // of the map, and at() throws for others.
  options.tutor = tutors.at(named_tutor);
  return std::nullopt;
}

std::optional<int> parse_replay_options(int argc, char** argv, ReplayOptions& options) {
  CLI::App app{"Replays the recorded runs of the tutors and the launcher", "replay_tests"};
  // capture_default_str reads the field at this moment, so a folder set by the caller later would
  // not show in the help.
  app.add_option("--bin", options.bin, "the folder holding the programs")->capture_default_str();
  app.add_option("--corpus", options.corpus, "the folder holding one folder per case")
      ->capture_default_str();
  app.add_option("--case", options.only_case, "replay only the case in this folder of the corpus");
  app.add_flag("--update", options.update, "rewrite the expected files from these programs");
  return parse(app, argc, argv);
}

}  // namespace tool_options
