// The one image's programs and the way one gives way to the next: this file supplies the
// program-start functions of drillkit_app's next_program.h for the browser build.
#include "program_chain.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <string_view>
#include <utility>

#include "next_program.h"

int menu_main(int argc, char** argv);
int timesign_main(int argc, char** argv);
int numline_main(int argc, char** argv);
int worth_main(int argc, char** argv);
int balance_main(int argc, char** argv);
int students_main(int argc, char** argv);

namespace drillkit {
namespace {

using ProgramMain = int (*)(int, char**);

constexpr std::array<std::pair<std::string_view, ProgramMain>, 6> linked_programs{{
    {"menu", menu_main},
    {"timesign", timesign_main},
    {"numline", numline_main},
    {"worth", worth_main},
    {"balance", balance_main},
    {"students", students_main},
}};

// Names must match exactly, case included; null means that no such program is linked in.
ProgramMain find_program(std::string_view name) {
  const auto found = std::find_if(linked_programs.begin(), linked_programs.end(),
                                  [name](const auto& program) { return program.first == name; });
  return found == linked_programs.end() ? nullptr : found->second;
}

struct StartRequest {
  std::string program;
  std::string called_as;  // argv[0]
  std::vector<std::string> args;
};

// Left by start_program for the chain; at most one, taken as the running program returns.
std::optional<StartRequest> pending_start;

}  // namespace

bool program_available(std::string_view name) {
  return find_program(name) != nullptr;
}

// Only records the request and returns: the caller must then return from its own main for the next
// program to run. An empty result means success, otherwise it holds the message.
std::optional<std::string> start_program(std::string_view name, std::string_view called_as,
                                         const std::vector<std::string>& args) {
  if (!program_available(name)) return "no program " + std::string(name) + " in this build";
  // The request keeps its own copies, since the caller's strings may be gone when the chain reads
  // it. A second request before the program returns replaces the first.
  pending_start = StartRequest{std::string(name), std::string(called_as), args};
  return std::nullopt;
}

int run_program_chain(const std::string& program, std::vector<std::string> args) {
  StartRequest next{program, program, std::move(args)};
  for (;;) {
    const ProgramMain program_main = find_program(next.program);
    if (program_main == nullptr) {
      std::fprintf(stderr, "no program %s in this build\n", next.program.c_str());
      return 2;
    }
    std::vector<std::string> words{next.called_as};
    words.insert(words.end(), next.args.begin(), next.args.end());
    // These pointers lead into the strings of words, so words must be complete before this loop
    // and must outlive the call.
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    // C programs expect a null after the last argument; it is not counted in the size passed
    // below.
    argv.push_back(nullptr);
    // Moving a request out below leaves the optional engaged, so without this reset a program that
    // asks for nothing would still seem to have a successor.
    pending_start.reset();
    const int status = program_main(static_cast<int>(words.size()), argv.data());
    // The status counts only when no successor was asked for: if menu requests worth and returns
    // 0, that 0 is dropped and worth's status decides.
    if (!pending_start) return status;
    next = std::move(*pending_start);
  }
}

}  // namespace drillkit
