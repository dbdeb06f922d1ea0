// The teacher's import of an answer history, called by the page on a module of its own
// (never the running one).
#include <emscripten.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "drillkit/whole_file.h"
#include "history_merge.h"

namespace {

std::optional<std::string> read_text(const char* file, bool missing_is_empty) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return missing_is_empty ? std::optional<std::string>{std::string{}} : std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

// Merges the history `imported` into `here` (missing: an empty history) and prints what was
// taken; returns 1 (and changes nothing) when the imported file is empty or holds no history
// lines. The messages name the imported file `shown_name`.
extern "C" EMSCRIPTEN_KEEPALIVE int drill_import_history(const char* here, const char* imported,
                                                         const char* shown_name) {
  const std::optional<std::string> here_text = read_text(here, true);
  const std::optional<std::string> imported_text = read_text(imported, false);
  if (!here_text || !imported_text) {
    std::printf("%s: the history files could not be read; nothing was changed.\n", shown_name);
    return 1;
  }
  const drillkit::HistoryMerge merge = drillkit::merge_history(*here_text, *imported_text);
  if (!merge.error.empty()) {
    std::printf("%s: %s\n", shown_name, merge.error.c_str());
    return 1;
  }
  if (!drillkit::write_whole_file(here, merge.merged).empty()) {
    std::printf("%s: the merged history could not be written; nothing was changed.\n", shown_name);
    return 1;
  }
  std::printf("%s: answer lines taken: %d. Already here: %d.\n", shown_name, merge.lines_taken,
              merge.lines_already_here);
  if (merge.damaged_lines > 0) std::printf("Damaged lines skipped: %d.\n", merge.damaged_lines);
  if (merge.torn_last_line) std::printf("The last line was torn (no line end) and was skipped.\n");
  std::fflush(stdout);
  return 0;
}
