#include "balance_drill.h"
#include "drillkit/app.h"

int main(int argc, char** argv) {
  balance::BalanceDrill drill;
  return drillkit::run_tutor(argc, argv, drillkit::Tutor::balance, drill);
}
