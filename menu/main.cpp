#include "drillkit/app.h"
#include "launcher.h"
#include "next_program.h"

int menu_main(int argc, char** argv) {
  const drillkit::ProgramInfo info{"menu", "Asks the student's name and starts a tutor.",
                                   drillkit::Tutor::numline};
  return drillkit::run_program(argc, argv, info, [](drillkit::ProgramRun& run) {
    menu::LauncherSetup setup;
    setup.program_available = drillkit::program_available;
    setup.save_record = run.save_record;
    menu::Launcher(run.machine, run.record, std::move(setup)).run();
  });
}

// A process of its own on the desktop; the browser's one image links every program and
// calls menu_main from its own main instead.
#ifndef DRILL_ONE_IMAGE
int main(int argc, char** argv) {
  return menu_main(argc, argv);
}
#endif
