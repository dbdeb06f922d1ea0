/*
 * Takes the last path component of argv[0] as the program's name, or the fallback when that is
 * missing or empty.
 */
#include "drillkit/program_name.h"

namespace drillkit {

std::string started_name(int argc, char** argv, std::string_view fallback) {
  if (argc < 1 || argv[0] == nullptr) return std::string(fallback);
  std::string_view called = argv[0];
  // Without a slash, npos + 1 wraps to 0 and the whole name is kept.
  called = called.substr(called.find_last_of('/') + 1);
  return called.empty() ? std::string(fallback) : std::string(called);
}

}  // namespace drillkit
