// The teacher's import, called by the page on a module of its own (never the running one).
#include <emscripten.h>

#include <cstdio>

#include "class_file_merge.h"

// Merges the class file `imported` into `here` and prints what was done and every group
// that could not be merged; returns 1 (and changes nothing) when either file is damaged.
extern "C" EMSCRIPTEN_KEEPALIVE int drill_import_class_file(const char* here,
                                                            const char* imported) {
  const drillkit::ClassFileMerge merge = drillkit::merge_class_file(here, imported);
  if (!merge.error.empty()) {
    std::printf("%s\n", merge.error.c_str());
    return 1;
  }
  std::printf("Students added: %d. Scores taken: %d.\n", merge.students_added, merge.scores_taken);
  if (!merge.not_merged.empty()) std::printf("Not merged (the scores here are kept):\n");
  for (const std::string& line : merge.not_merged) std::printf("  %s\n", line.c_str());
  std::fflush(stdout);
  return 0;
}
