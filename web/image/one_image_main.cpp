// The main of the browser build: one image holds every program, and the name it is started
// under (argv[0], which the page and the node runner set) says which one runs first.
#include <cstdlib>
#include <string>
#include <vector>

#include "program_chain.h"

int main(int argc, char** argv) {
  std::string program = argc > 0 ? argv[0] : "";
  program = program.substr(program.find_last_of('/') + 1);
  // Once a wait has suspended main and resumed it, the runtime no longer sees what main
  // returns: the status is handed to exit, which ends the runtime (and the page learns it).
  std::exit(drillkit::run_program_chain(program, std::vector<std::string>(argv + 1, argv + argc)));
}
