/*
 * Fills in the aids that are still off from the settings, one table row for each aid.
 */
#include "student_aids.h"

#include <array>
#include <cstdio>
#include <optional>
#include <string_view>

namespace drillkit {

namespace {

// The match is exact and case-sensitive: "on" gives true, "0" gives false, and "Yes" gives
// nullopt, which the caller reports.
std::optional<bool> yes_or_no(std::string_view value) {
  for (std::string_view yes : {"yes", "true", "on", "1"})
    if (value == yes) return true;
  for (std::string_view no : {"no", "false", "off", "0"})
    if (value == no) return false;
  return std::nullopt;
}

}  // namespace

void apply_aid_settings(const UserSettings& settings, WindowSettings& window) {
  const std::array<std::pair<std::string_view, bool*>, 2> aids = {{
      {"read_aloud", &window.read_aloud},
      {"touch_keys", &window.touch_keys},
  }};
  for (const auto& [key, on] : aids) {
    // An aid that is already on skips the lookup, so a "no" in the settings cannot turn it off.
    if (*on) continue;
    const std::optional<Setting> setting = user_setting(settings, key);
    if (!setting) continue;
    if (const auto value = yes_or_no(setting->value)) {
      *on = *value;
      continue;
    }
    std::fprintf(stderr, "%s: %s = %s is neither yes nor no; it stays off\n",
                 setting->source.c_str(), std::string(key).c_str(), setting->value.c_str());
  }
}

}  // namespace drillkit
