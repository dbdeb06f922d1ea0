#include "drillkit/tutor.h"

#include <algorithm>

namespace drillkit {

namespace {

// Every tutor has one row, and the rows stand in the order of their program numbers.
constexpr bool registry_is_whole_and_in_order() {
  for (std::size_t i = 0; i < tutor_registry.size(); ++i) {
    if (tutor_registry[i].program_number != static_cast<int>(i) + 1) return false;
    for (std::size_t j = 0; j < i; ++j)
      if (tutor_registry[j].tutor == tutor_registry[i].tutor) return false;
  }
  return true;
}
static_assert(registry_is_whole_and_in_order());

}  // namespace

const TutorIdentity& tutor_identity(Tutor tutor) {
  return *std::ranges::find(tutor_registry, tutor, &TutorIdentity::tutor);
}

std::string_view tutor_name(Tutor tutor) {
  return tutor_identity(tutor).name;
}

int program_number(Tutor tutor) {
  return tutor_identity(tutor).program_number;
}

int option_count(Tutor tutor) {
  const auto& names = tutor_identity(tutor).option_names;
  return static_cast<int>(std::ranges::count_if(names, [](auto name) { return !name.empty(); }));
}

}  // namespace drillkit
