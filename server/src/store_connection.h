#pragma once
// One connection to the database behind the store: the SQLite file or a PostgreSQL server.
// The store's queries are written once, in the SQL both understand, with parameters $1, $2,
// ...; a connection only runs them. Faults come out as one exception type, so that the HTTP
// layer turns them into one kind of answer in one place.

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace school_server {

// A parameter of a statement: SQL NULL, a whole number or a text.
using SqlValue = std::variant<std::monostate, std::int64_t, std::string>;

// The rows of a result, every value as text (nullopt for NULL).
using SqlRow = std::vector<std::optional<std::string>>;
using SqlRows = std::vector<SqlRow>;

// What a connection reports when a statement fails. `unavailable`: the database cannot be
// reached or is busy for longer than the connection waits, so the request may be tried again
// later (503); otherwise the statement itself failed (500).
class StoreError : public std::runtime_error {
 public:
  enum class Kind { unavailable, failed };
  StoreError(Kind kind, const std::string& what) : std::runtime_error(what), kind_(kind) {}
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

// How the two databases differ where one SQL text cannot serve both.
enum class Dialect { sqlite, postgresql };

class StoreConnection {
 public:
  virtual ~StoreConnection() = default;
  // Runs one statement; throws StoreError.
  virtual SqlRows run(std::string_view sql, const std::vector<SqlValue>& parameters) = 0;
  virtual Dialect dialect() const = 0;
  // False once the connection has gone away: the store then opens a new one.
  virtual bool usable() const = 0;
};

// Where the store is, as the setting `store` says: "sqlite:/var/lib/drilltutors/school.db" or
// "postgresql:host=... dbname=..." (a libpq connection string without a password). Throws
// StoreError (failed) for a setting that names neither.
std::unique_ptr<StoreConnection> open_store_connection(const std::string& store_setting);

// Why a store setting cannot be used (a password in a PostgreSQL connection string, an
// unknown kind), or empty.
std::string store_setting_fault(const std::string& store_setting);

}  // namespace school_server
