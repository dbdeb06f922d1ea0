#include "drillkit/app.h"
#include "drillkit/program_start.h"
#include "launcher.h"

int main(int argc, char** argv) {
  const drillkit::ProgramInfo info{"menu", "Asks the student's name and starts a tutor.",
                                   drillkit::Tutor::numline};
  return drillkit::run_program(argc, argv, info,
                               [](drillkit::Machine& machine, drillkit::HandOver& record) {
                                 menu::LauncherSetup setup;
                                 setup.program_available = drillkit::program_available;
                                 menu::Launcher(machine, record, std::move(setup)).run();
                               });
}
