// students: the teacher's view of the student record file, as a table or as CSV.

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

#include "drillkit/class_folder.h"
#include "drillkit/student_file.h"
#include "listing_csv.h"
#include "listing_table.h"

namespace {

// Damaged records and a torn tail go to stderr as well, where a script sees them.
void report_damage(const std::string& file, const drillkit::StudentListing& listing) {
  for (const drillkit::StudentEntry& entry : listing.entries)
    if (entry.damaged)
      std::cerr << file << ": record " << entry.record_number
                << " is damaged: its scores are not all digits\n";
  if (listing.torn_tail_bytes > 0)
    std::cerr << file << ": " << listing.torn_tail_bytes << " bytes after record "
              << listing.entries.size() << " are not a whole record\n";
}

bool colour_wanted() {
  return ::isatty(STDOUT_FILENO) == 1 && std::getenv("NO_COLOR") == nullptr;
}

}  // namespace

int students_main(int argc, char** argv) {
  CLI::App app{
      "Lists the student record file: each student's tries, right answers and status "
      "for every tutor and level."};
  std::string file;
  std::optional<std::string> class_folder;
  bool csv = false;
  app.add_option("FILE", file,
                 "the student record file (default: STUDENTS.DAT in the class folder)");
  app.add_option("--class-folder", class_folder, "the folder of the class file STUDENTS.DAT")
      ->type_name("DIR");
  app.add_flag("--csv", csv, "write CSV for a spreadsheet instead of the table");
  app.set_version_flag("--version", DRILL_VERSION);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e) == 0 ? 0 : 2;
  }

  if (file.empty())
    file = drillkit::class_file_in(
               drillkit::resolve_class_folder(drillkit::class_folder_sources(class_folder)).folder)
               .string();
  std::string error;
  const auto listing = drillkit::list_students(file, error);
  if (!listing) {
    std::cerr << error << '\n';
    return 1;
  }
  if (csv)
    students::write_csv(std::cout, *listing);
  else
    students::write_table(std::cout, file, *listing, colour_wanted());
  std::cout.flush();
  report_damage(file, *listing);
  return 0;
}

// A process of its own on the desktop; the browser's one image links every program and
// calls students_main from its own main instead.
#ifndef DRILL_ONE_IMAGE
int main(int argc, char** argv) {
  return students_main(argc, argv);
}
#endif
