#include "drillkit_testing/program_run.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <string_view>

#include "drillkit_testing/files.h"
#include "drillkit_testing/scratch_folder.h"

extern char** environ;

namespace drillkit_testing {
namespace {

// The class folder settings of every run, whatever the developer running the tests has set
// up for their own use of the programs: the class folder is the run's working folder, named
// by the environment, which outranks the user's and the system's settings files (an
// installed system file included); the user's settings folder holds none. A call may set
// either again.
const std::pair<std::string, std::string> clean_settings[] = {
    {"DRILLTUTORS_CLASS_FOLDER", "."},
    {"XDG_CONFIG_HOME", "/nonexistent/drilltutors-test-settings"},
};

// The test's environment with the clean class folder settings and then the call's variables
// set.
std::vector<std::string> child_environment(
    const std::vector<std::pair<std::string, std::string>>& call_settings) {
  std::vector<std::pair<std::string, std::string>> settings(std::begin(clean_settings),
                                                            std::end(clean_settings));
  for (const auto& setting : call_settings) {
    std::erase_if(settings, [&](const auto& clean) { return clean.first == setting.first; });
    settings.push_back(setting);
  }
  std::vector<std::string> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view text(*entry);
    const bool replaced = std::any_of(settings.begin(), settings.end(), [&](const auto& setting) {
      return text.starts_with(setting.first + "=");
    });
    if (!replaced) entries.emplace_back(text);
  }
  for (const auto& [name, value] : settings) entries.push_back(name + "=" + value);
  return entries;
}

std::vector<char*> pointers_to(std::vector<std::string>& words) {
  std::vector<char*> pointers;
  for (std::string& word : words) pointers.push_back(word.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Reads both pipes to their ends together, so that a child filling one never waits for the
// test to empty the other.
void read_to_end(std::array<int, 2> pipes, std::array<std::string*, 2> texts) {
  std::array<pollfd, 2> watched{{{pipes[0], POLLIN, 0}, {pipes[1], POLLIN, 0}}};
  int open_pipes = 2;
  char buffer[4096];
  while (open_pipes > 0) {
    if (::poll(watched.data(), watched.size(), -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (std::size_t i = 0; i < watched.size(); ++i) {
      if (watched[i].fd < 0 || watched[i].revents == 0) continue;
      const ssize_t count = ::read(watched[i].fd, buffer, sizeof buffer);
      if (count > 0) {
        texts[i]->append(buffer, static_cast<std::size_t>(count));
      } else if (count == 0 || errno != EINTR) {
        ::close(watched[i].fd);
        watched[i].fd = -1;
        --open_pipes;
      }
    }
  }
  for (const pollfd& pipe : watched) {
    if (pipe.fd >= 0) ::close(pipe.fd);
  }
}

}  // namespace

ProgramOutput run_built_program(const ProgramCall& call) {
  std::vector<std::string> words{call.program.string()};
  words.insert(words.end(), call.arguments.begin(), call.arguments.end());
  std::vector<std::string> environment = child_environment(call.environment);
  const std::vector<char*> argv = pointers_to(words);
  const std::vector<char*> envp = pointers_to(environment);

  ProgramOutput output;
  // The input goes into the pipe before the child starts: within a pipe's buffer it never
  // waits, and no write can meet a child that has already ended.
  int in_pipe[2] = {-1, -1};
  if (call.input) {
    if (::pipe2(in_pipe, O_CLOEXEC) != 0) return output;
    const ssize_t written = ::write(in_pipe[1], call.input->data(), call.input->size());
    ::close(in_pipe[1]);
    if (written != static_cast<ssize_t>(call.input->size())) {
      ::close(in_pipe[0]);
      return output;
    }
  }
  int out_pipe[2];
  int err_pipe[2];
  if (::pipe2(out_pipe, O_CLOEXEC) != 0) {
    if (call.input) ::close(in_pipe[0]);
    return output;
  }
  if (::pipe2(err_pipe, O_CLOEXEC) != 0) {
    if (call.input) ::close(in_pipe[0]);
    ::close(out_pipe[0]);
    ::close(out_pipe[1]);
    return output;
  }
  const pid_t child = ::fork();
  if (child == 0) {
    if ((call.input && ::dup2(in_pipe[0], 0) < 0) || ::dup2(out_pipe[1], 1) < 0 ||
        ::dup2(err_pipe[1], 2) < 0 || (!call.folder.empty() && ::chdir(call.folder.c_str()) != 0)) {
      ::_exit(127);
    }
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(out_pipe[1]);
  ::close(err_pipe[1]);
  if (call.input) ::close(in_pipe[0]);
  if (child < 0) {
    ::close(out_pipe[0]);
    ::close(err_pipe[0]);
    return output;
  }
  read_to_end({out_pipe[0], err_pipe[0]}, {&output.out, &output.err});
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return output;
  }
  if (WIFEXITED(status)) output.status = WEXITSTATUS(status);
  return output;
}

GeneratedFile run_generator(const std::filesystem::path& generator) {
  const ScratchFolder folder;
  const std::filesystem::path made = folder / "generated";
  GeneratedFile file;
  file.status = run_built_program({.program = generator, .arguments = {made.string()}}).status;
  file.text = read_file(made);
  return file;
}

}  // namespace drillkit_testing
