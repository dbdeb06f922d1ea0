/*
 * Starts arguments[0] as a child process with the caller's environment and waits until it ends.
 */
#include "run_command.h"

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace worth_test {

int run_command(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawn does no PATH search, so the first argument must be a path.
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace worth_test
