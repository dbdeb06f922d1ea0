#pragma once
// The record that the launcher builds for a tutor: option names, choice labels, praise
// words, what-next choices and the three shared pictures. A tutor started without a record
// uses it too.

#include "drillkit/handover.h"
#include "drillkit/tutor.h"

namespace drillkit {

HandOver default_handover(Tutor tutor);
// Puts the tutor's own option names into a record (entries 1..K, the rest empty).
void set_option_names(HandOver& record, Tutor tutor);

}  // namespace drillkit
