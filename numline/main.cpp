#include "drillkit/app.h"
#include "numline_drill.h"

int main(int argc, char** argv) {
  numline::NumlineDrill drill;
  return drillkit::run_tutor(argc, argv, drillkit::Tutor::numline, drill);
}
