/*
 * Replaces the running process with another program of the suite, so a return from here always
 * means failure and carries the reason.
 */
#include "next_program.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "drillkit/program_start.h"

namespace drillkit {

std::string replace_process(const std::string& program, const std::vector<std::string>& args) {
  std::filesystem::path path = program_path(program);
  if (path.empty()) return "the folder of this program is unknown";
  std::vector<std::string> words{program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // The pointers aim into the strings of words, so words must not grow or change from here on.
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  ::execv(path.c_str(), argv.data());
  return path.string() + ": " + std::strerror(errno);
}

}  // namespace drillkit
