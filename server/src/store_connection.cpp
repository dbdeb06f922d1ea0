/*
 * Chooses the database by the prefix of the setting and hands the rest, a SQLite file name or a
 * libpq connection string, to the matching open function. The setting is checked first, and a
 * fault is thrown before either database is tried.
 */
#include "store_connection.h"

#include "postgres_connection.h"
#include "sqlite_connection.h"

namespace school_server {
namespace {

constexpr std::string_view sqlite_prefix = "sqlite:";
constexpr std::string_view postgres_prefix = "postgresql:";

}  // namespace

std::string store_setting_fault(const std::string& store_setting) {
  if (store_setting.starts_with(sqlite_prefix))
    return store_setting.size() == sqlite_prefix.size() ? "names no SQLite file" : "";
  if (store_setting.starts_with(postgres_prefix)) {
    const std::string fault = postgres_conninfo_fault(store_setting.substr(postgres_prefix.size()));
    return fault.empty() ? "" : "the PostgreSQL connection string " + fault;
  }
  return "is neither sqlite:FILE nor postgresql:CONNINFO";
}

std::unique_ptr<StoreConnection> open_store_connection(const std::string& store_setting) {
  // The fault reads on after the prefix, as in "store: names no SQLite file".
  if (const std::string fault = store_setting_fault(store_setting); !fault.empty())
    throw StoreError(StoreError::Kind::failed, "store: " + fault);
  if (store_setting.starts_with(sqlite_prefix))
    return open_sqlite_connection(store_setting.substr(sqlite_prefix.size()));
  return open_postgres_connection(store_setting.substr(postgres_prefix.size()));
}

}  // namespace school_server
