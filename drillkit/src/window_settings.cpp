/*
 * Translates between renderers and their names, and picks the renderer to draw with: the option
 * first, then the user's setting, then software. Both translations search the one table,
 * renderer_names.
 */
#include "drillkit/window_settings.h"

#include <algorithm>

namespace drillkit {

std::optional<Renderer> renderer_named(std::string_view name) {
  const auto found = std::find_if(renderer_names.begin(), renderer_names.end(),
                                  [&](const auto& entry) { return entry.first == name; });
  if (found == renderer_names.end()) return std::nullopt;
  return found->second;
}

std::string_view renderer_name(Renderer renderer) {
  const auto found = std::find_if(renderer_names.begin(), renderer_names.end(),
                                  [&](const auto& entry) { return entry.second == renderer; });
  // Each Renderer value needs its entry in renderer_names, because the search result is used
  // without a test for the end.
  return found->first;
}

Renderer chosen_renderer(const std::optional<Renderer>& option, const UserSettings& settings,
                         std::string& warning) {
  if (option) return *option;
  const std::optional<Setting> setting = user_setting(settings, "renderer");
  if (!setting) return Renderer::software;
  if (auto renderer = renderer_named(setting->value)) return *renderer;
  // An unknown name is not fatal. The warning is written in this case alone; otherwise the
  // caller's string stays as it was.
  warning = setting->source + ": renderer = " + setting->value +
            " is neither software nor gpu; drawing in software";
  return Renderer::software;
}

}  // namespace drillkit
