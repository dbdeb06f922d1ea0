// drilltutors-admin: a lab administrator's set-up of the drill tutors.
//   drilltutors-admin new-class NAME [--group GROUP] [--folder DIR] [--root DIR]

#include <cstdio>
#include <string>

#include "admin_options.h"
#include "drillkit/program_name.h"
#include "new_class.h"

int main(int argc, char** argv) {
  const std::string program = drillkit::started_name(argc, argv, "drilltutors-admin");
  admin::NewClass request;
  // A status ends the run here, before make_new_class can touch the disk.
  if (auto status = admin::parse_admin_options(argc, argv, program, request)) return *status;

  // DRILL_SYSCONFDIR is joined to the path as string literals at build time. make_new_class puts
  // the result under request.root, so --root moves the settings file along with the folder.
  const admin::Outcome outcome =
      admin::make_new_class(request, DRILL_SYSCONFDIR "/drilltutors/drilltutors.conf");
  // The finished steps are printed even when a fault follows, so a run that stops at the settings
  // file still tells that the folder was made.
  for (const std::string& line : outcome.done) std::printf("%s\n", line.c_str());
  if (!outcome.fault.empty()) {
    std::fprintf(stderr, "%s: %s\n", program.c_str(), outcome.fault.c_str());
    return 1;
  }
  std::printf(
      "add each student of the class to the group (usermod -aG %s NAME); they record "
      "there from their next login\n",
      request.group.c_str());
  return 0;
}
