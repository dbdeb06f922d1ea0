#include "drillkit/app.h"
#include "timesign_drill.h"

int main(int argc, char** argv) {
  timesign::TimesignDrill drill;
  return drillkit::run_tutor(argc, argv, drillkit::Tutor::timesign, drill);
}
