#include "balance_drill.h"
#include "drillkit/app.h"

int balance_main(int argc, char** argv) {
  balance::BalanceDrill drill;
  return drillkit::run_tutor(argc, argv, drillkit::Tutor::balance, drill);
}

// A process of its own on the desktop; the browser's one image links every program and
// calls balance_main from its own main instead.
#ifndef DRILL_ONE_IMAGE
int main(int argc, char** argv) {
  return balance_main(argc, argv);
}
#endif
