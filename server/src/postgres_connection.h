#pragma once
// The store on a PostgreSQL server (libpq), for a school or a district: several server
// instances may share it, since everything an instance needs is in the database.

#include <memory>
#include <string>

#include "store_connection.h"

namespace school_server {

// How long a connection may take, unless the connection string says connect_timeout.
inline constexpr int postgres_connect_timeout_s = 3;

// Connects; throws StoreError (unavailable when the server cannot be reached).
std::unique_ptr<StoreConnection> open_postgres_connection(const std::string& conninfo);

// Why the connection string cannot be used (it does not parse, or it holds a password, which
// belongs in the service user's ~/.pgpass or the file PGPASSFILE names), or empty.
std::string postgres_conninfo_fault(const std::string& conninfo);

}  // namespace school_server
