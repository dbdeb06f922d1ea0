#pragma once
// The launcher's link through the page that holds the program. Each build defines it: the
// browser build's asks the page (web/image/page_launcher_link.cpp); the desktop's programs run
// in no page (no_page_link.cpp).

#include <memory>

#include "history_store/school_server.h"

namespace history_store {

// The link through the page, when a page that does the network for the program holds it;
// else none.
std::unique_ptr<LauncherLink> page_launcher_link();

}  // namespace history_store
