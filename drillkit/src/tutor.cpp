#include "drillkit/tutor.h"

namespace drillkit {

std::string_view tutor_name(Tutor tutor) {
  switch (tutor) {
    case Tutor::timesign:
      return "timesign";
    case Tutor::numline:
      return "numline";
    case Tutor::worth:
      return "worth";
    case Tutor::balance:
      return "balance";
  }
  return {};
}

int program_number(Tutor tutor) {
  switch (tutor) {
    case Tutor::numline:
      return 1;
    case Tutor::timesign:
      return 2;
    case Tutor::worth:
      return 3;
    case Tutor::balance:
      return 4;
  }
  return 0;
}

}  // namespace drillkit
