// The class file's records as the school server takes them (POST /api/v1/records), for the
// page to send from its queue: called on a module of its own (never the running one).
#include <emscripten.h>

#include <cstdio>
#include <nlohmann/json.hpp>

#include "drillkit/screen_text.h"
#include "drillkit/student_file.h"

// Prints the whole, undamaged records of the class file as one JSON array of {last_name,
// first_name, scores}, the names turned from code page 437 into UTF-8; returns 1 when the
// file cannot be read.
extern "C" EMSCRIPTEN_KEEPALIVE int drill_class_records(const char* class_file) {
  std::string error;
  const auto listing = drillkit::list_students(class_file, error);
  if (!listing) {
    std::printf("%s\n", error.c_str());
    return 1;
  }
  nlohmann::json records = nlohmann::json::array();
  for (const drillkit::StudentEntry& entry : listing->entries)
    if (!entry.damaged)
      records.push_back({{"last_name", drillkit::cp437_to_utf8(entry.last_name)},
                         {"first_name", drillkit::cp437_to_utf8(entry.first_name)},
                         {"scores", entry.scores}});
  std::printf("%s\n", records.dump().c_str());
  std::fflush(stdout);
  return 0;
}
