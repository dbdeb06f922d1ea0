#include "drillkit/app.h"
#include "timesign_drill.h"

int timesign_main(int argc, char** argv) {
  timesign::TimesignDrill drill;
  return drillkit::run_tutor(argc, argv, drillkit::Tutor::timesign, drill);
}

// A process of its own on the desktop; the browser's one image links every program and
// calls timesign_main from its own main instead.
#ifndef DRILL_ONE_IMAGE
int main(int argc, char** argv) {
  return timesign_main(argc, argv);
}
#endif
