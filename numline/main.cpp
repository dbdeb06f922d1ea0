#include "drillkit/app.h"
#include "numline_drill.h"

int numline_main(int argc, char** argv) {
  numline::NumlineDrill drill;
  return drillkit::run_tutor(argc, argv, drillkit::Tutor::numline, drill);
}

// A process of its own on the desktop; the browser's one image links every program and
// calls numline_main from its own main instead.
#ifndef DRILL_ONE_IMAGE
int main(int argc, char** argv) {
  return numline_main(argc, argv);
}
#endif
