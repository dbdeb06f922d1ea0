// The desktop's way of starting the next program: execv of the executable of that name in
// this executable's folder, so that the process id stays the same along the chain.
#include "next_program.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "drillkit/beside_this_program.h"
#include "drillkit/file_name_text.h"

namespace drillkit {

bool program_available(std::string_view name) {
  const std::filesystem::path path = beside_this_program(name);
  return !path.empty() && ::access(path.c_str(), X_OK) == 0;
}

std::optional<std::string> start_program(std::string_view name, std::string_view called_as,
                                         const std::vector<std::string>& args) {
  const std::filesystem::path path = beside_this_program(name);
  if (path.empty()) return "the folder of this program is unknown";
  std::vector<std::string> words{std::string(called_as)};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  ::execv(path.c_str(), argv.data());
  return file_name_text(path) + ": " + std::strerror(errno);
}

}  // namespace drillkit
