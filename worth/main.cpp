#include "drillkit/app.h"
#include "worth_drill.h"

int main(int argc, char** argv) {
  worth::WorthDrill drill;
  return drillkit::run_tutor(argc, argv, drillkit::Tutor::worth, drill);
}
