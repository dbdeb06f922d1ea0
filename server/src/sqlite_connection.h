#pragma once
// The embedded store: one SQLite file in WAL mode, so that readers never wait for the writer.

#include <filesystem>
#include <memory>

#include "store_connection.h"

namespace school_server {

// Opens (and makes, mode 0600) the file; throws StoreError.
std::unique_ptr<StoreConnection> open_sqlite_connection(const std::filesystem::path& file);

}  // namespace school_server
