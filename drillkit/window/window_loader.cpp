#include "drillkit/window_loader.h"

#include <dlfcn.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "drillkit/beside_this_program.h"
#include "window_module_entry.h"

namespace drillkit {
namespace {

// The module's entry, loaded once; the module stays loaded for the rest of the run, as the
// platform's code lives in it.
OpenWindow load_entry() {
  const std::filesystem::path beside = beside_this_program(window_module_name);
  if (beside.empty()) throw std::runtime_error("cannot find the program's own folder");
  // A path with a slash: dlopen takes the file itself and searches no path.
  const std::string module = beside.string();
  // Lazily: the module binds its own symbols at load (it is linked with -z now), so a library
  // that lacks one still fails here, while the libraries it brings (some fifty: SDL's sound,
  // X11, Wayland and their own) bind a function when it is first called, as in any program
  // that links them, rather than all their thousands at once.
  void* handle = dlopen(module.c_str(), RTLD_LAZY | RTLD_LOCAL);
  if (handle == nullptr) throw std::runtime_error(std::string("cannot load ") + dlerror());
  void* entry = dlsym(handle, window_module_entry_name);
  if (entry == nullptr) throw std::runtime_error(module + " has no " + window_module_entry_name);
  return reinterpret_cast<OpenWindow>(entry);
}

}  // namespace

std::unique_ptr<Platform> load_window_platform(const WindowSettings& settings) {
  static const OpenWindow open_window = load_entry();
  return std::unique_ptr<Platform>(open_window(settings));
}

}  // namespace drillkit
