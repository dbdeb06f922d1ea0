// The desktop's programs run in a window or headless, never in a page: their launcher asks
// the school server itself, or nothing.

#include "page_link.h"

namespace history_store {

std::unique_ptr<LauncherLink> page_launcher_link() {
  return nullptr;
}

}  // namespace history_store
