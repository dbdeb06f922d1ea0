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
  return found->first;
}

Renderer chosen_renderer(const std::optional<Renderer>& option, const ClassFolderSources& sources,
                         std::string& warning) {
  if (option) return *option;
  for (const ConfiguredValue& configured : configured_values(sources, "renderer")) {
    if (auto renderer = renderer_named(configured.value)) return *renderer;
    if (!warning.empty()) warning += '\n';
    warning += configured.file + ": renderer = " + configured.value +
               " is neither software nor gpu; passed over";
  }
  return Renderer::software;
}

}  // namespace drillkit
