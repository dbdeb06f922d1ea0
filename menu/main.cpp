#include <cstdio>

#include "drillkit/answer_history.h"
#include "drillkit/app.h"
#include "drillkit/class_list.h"
#include "drillkit/file_name_text.h"
#include "drillkit/login_names.h"
#include "history_store/school_server.h"
#include "launcher.h"
#include "next_program.h"
#include "offered_list.h"

int menu_main(int argc, char** argv) {
  const drillkit::ProgramInfo info{"menu", "Asks the student's name and starts a tutor.",
                                   drillkit::Tutor::numline};
  return drillkit::run_program(argc, argv, info, [](drillkit::ProgramRun& run) {
    // Said once where a lab starts, so that a wrong setting is found before the first
    // lesson's results are lost; the tutors report again when they cannot record.
    const drillkit::ClassFolder& class_folder = run.class_folder;
    if (auto fault = drillkit::class_folder_fault(class_folder.folder); !fault.empty())
      std::fprintf(stderr, "%s: the class folder %s (from %s) cannot be used: %s\n",
                   run.program_name.c_str(), drillkit::file_name_text(class_folder.folder).c_str(),
                   class_folder.source.c_str(), fault.c_str());
    menu::LauncherSetup setup;
    setup.student_file = drillkit::class_file_in(class_folder.folder);
    setup.program_available = drillkit::program_available;
    setup.save_record = run.save_record_for_a_tutor;
    // On a joined device the class list is the server's roster, and the progress shown is the
    // class record that the server keeps from every device of the class.
    const auto link = history_store::launcher_link(run.school_server,
                                                   drillkit::history_file_in(class_folder.folder));
    if (link) {
      history_store::keep_roster(*link, drillkit::class_list_in(class_folder.folder));
      setup.update_progress = [&link, file = setup.student_file](drillkit::HandOver& student) {
        history_store::update_from_class_record(*link, file, student);
      };
    }
    setup.class_list = menu::read_offered_list(class_folder.folder, run.program_name);
    // Only the system's settings may say so: a student can write their own settings file.
    if (drillkit::names_from_login_setting(run.settings.settings)) {
      setup.login_names = drillkit::login_names();
      if (!setup.login_names)
        std::fprintf(stderr, "%s: names_from_login: this account is not in the password database\n",
                     run.program_name.c_str());
    }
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
