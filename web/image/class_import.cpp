// The teacher's import, called by the page on a module of its own (never the running one).
#include <emscripten.h>

#include <cstdio>

#include "class_file_merge.h"

// Merges the class file `imported` into `here` and prints what was done and every group
// that could not be merged; returns 1 (and changes nothing) when the imported file is empty
// or either file is damaged. The messages name the imported file `shown_name`.
extern "C" EMSCRIPTEN_KEEPALIVE int drill_import_class_file(const char* here, const char* imported,
                                                            const char* shown_name) {
  const drillkit::ClassFileMerge merge = drillkit::merge_class_file(here, imported, shown_name);
  if (!merge.error.empty()) {
    std::printf("%s\n", merge.error.c_str());
    return 1;
  }
  std::printf("%s: students added: %d. Scores taken: %d.\n", shown_name, merge.students_added,
              merge.scores_taken);
  if (!merge.not_merged.empty()) std::printf("Not merged (the scores here are kept):\n");
  for (const std::string& line : merge.not_merged) std::printf("  %s\n", line.c_str());
  std::fflush(stdout);
  return 0;
}
