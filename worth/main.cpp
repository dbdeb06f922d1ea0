#include "drillkit/app.h"
#include "worth_drill.h"

int worth_main(int argc, char** argv) {
  worth::WorthDrill drill;
  return drillkit::run_tutor(argc, argv, drillkit::Tutor::worth, drill);
}

// A process of its own on the desktop; the browser's one image links every program and
// calls worth_main from its own main instead.
#ifndef DRILL_ONE_IMAGE
int main(int argc, char** argv) {
  return worth_main(argc, argv);
}
#endif
