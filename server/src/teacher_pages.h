#pragma once
// The server's own teacher's pages at /teacher/, built into the program so that they always
// match the API it serves.

#include <optional>
#include <string_view>

#include "http_server.h"

namespace school_server {

// The page or one of its files by its path below /teacher/ ("" is the page itself).
std::optional<EmbeddedFile> teacher_page(std::string_view path);

}  // namespace school_server
