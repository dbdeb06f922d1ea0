#pragma once
// What each tool was asked to do, as plain values. Every parse_* function returns the exit
// status when the tool must end at once (--help: 0; a bad command line: the parser's status,
// with the message on stderr), else nullopt with `options` filled in.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "drillkit/tutor.h"

namespace tool_options {

// icons FOLDER NAME SIZE...
struct IconsOptions {
  std::filesystem::path folder;
  std::string name;
  std::vector<int> sizes;
};
std::optional<int> parse_icons_options(int argc, char** argv, IconsOptions& options);

// launcher_pictures OUTPUT [--png-dir DIR]
struct LauncherPicturesOptions {
  std::filesystem::path output;
  std::filesystem::path png_folder;  // empty: no PNGs
};
std::optional<int> parse_launcher_pictures_options(int argc, char** argv,
                                                   LauncherPicturesOptions& options);

// title_art TUTOR OUT [--png FILE --scale N]
struct TitleArtOptions {
  drillkit::Tutor tutor = drillkit::Tutor::timesign;
  std::string words_file;
  std::string png_file;  // empty: no PNG
  int scale = 3;
};
std::optional<int> parse_title_art_options(int argc, char** argv, TitleArtOptions& options);

// replay_tests [--bin DIR] [--corpus DIR] [--case NAME] [--update]; the caller sets the
// default folders before parsing, and the help shows them.
struct ReplayOptions {
  std::filesystem::path bin;
  std::filesystem::path corpus;
  std::string only_case;  // empty: every case
  bool update = false;
};
std::optional<int> parse_replay_options(int argc, char** argv, ReplayOptions& options);

}  // namespace tool_options
