#pragma once
// The store's tables, as numbered migrations: each moves the schema one version forward, and
// a store whose schema is newer than the newest migration here is refused, so that an older
// server never writes into tables it does not know.

#include <string>
#include <vector>

#include "store_connection.h"

namespace school_server {

struct Migration {
  int version;
  // Statements in the SQL both databases take; "{id}" stands for an id column that numbers
  // its rows in the order they are stored, "{bytewise}" for a text column's byte order.
  std::vector<std::string> statements;
};

const std::vector<Migration>& store_migrations();
// The version the newest migration makes.
int newest_schema_version();
// A migration's statement for the connection's database.
std::string statement_for(const std::string& statement, Dialect dialect);

}  // namespace school_server
