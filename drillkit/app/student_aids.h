#pragma once
// The aids a student may have on: the texts read aloud and the keys shown on the screen to
// tap. The command line turns them on; else the settings files may (read_aloud = yes,
// touch_keys = yes), so that a lab sets them once for every program.

#include "drillkit/class_folder.h"
#include "drillkit/window_settings.h"

namespace drillkit {

// Turns on the aids that the settings ask for and the command line has not turned on. A
// value that is neither yes nor no gets one line on stderr and leaves the aid off.
void apply_aid_settings(const UserSettings& settings, WindowSettings& window);

}  // namespace drillkit
