#include "sqlite_connection.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <string>

namespace school_server {
namespace {

// How long a statement waits for another connection's write to end before the request is
// answered with "try again later".
constexpr int busy_wait_ms = 5000;

class SqliteConnection final : public StoreConnection {
 public:
  explicit SqliteConnection(const std::filesystem::path& file) {
    // The store holds password and token hashes: only the server's own user reads it. SQLite
    // gives its journal files the same mode as the file.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) throw StoreError(StoreError::Kind::failed, file.string() + ": cannot open");
    ::close(fd);
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
      const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
      sqlite3_close(db_);
      throw StoreError(StoreError::Kind::failed, file.string() + ": " + why);
    }
    sqlite3_busy_timeout(db_, busy_wait_ms);
    // WAL: readers go on while one connection writes. synchronous=FULL syncs the log at every
    // commit, so that an answer acknowledged to a device survives a power cut too, not only a
    // crash of the server.
    try {
      for (const char* pragma :
           {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", "PRAGMA foreign_keys=ON"})
        run(pragma, {});
    } catch (const StoreError&) {
      sqlite3_close_v2(db_);
      throw;
    }
  }
  ~SqliteConnection() override { sqlite3_close_v2(db_); }

  SqlRows run(std::string_view sql, const std::vector<SqlValue>& parameters) override {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement, nullptr) !=
        SQLITE_OK)
      fail(sqlite3_errcode(db_));
    Finalize finalize{statement};
    bind(statement, parameters);
    SqlRows rows;
    for (;;) {
      const int step = sqlite3_step(statement);
      if (step == SQLITE_DONE) return rows;
      if (step != SQLITE_ROW) fail(step);
      SqlRow& row = rows.emplace_back();
      const int columns = sqlite3_column_count(statement);
      for (int column = 0; column < columns; ++column) {
        if (sqlite3_column_type(statement, column) == SQLITE_NULL) {
          row.emplace_back();
          continue;
        }
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        row.emplace_back(
            std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))));
      }
    }
  }
  Dialect dialect() const override { return Dialect::sqlite; }
  bool usable() const override { return true; }

 private:
  struct Finalize {
    sqlite3_stmt* statement;
    ~Finalize() { sqlite3_finalize(statement); }
  };

  // The statements name their parameters $1, $2, ... as PostgreSQL does; SQLite takes those
  // as names, so each is bound by its name.
  void bind(sqlite3_stmt* statement, const std::vector<SqlValue>& parameters) {
    for (std::size_t i = 0; i < parameters.size(); ++i) {
      const int index =
          sqlite3_bind_parameter_index(statement, ("$" + std::to_string(i + 1)).c_str());
      if (index == 0) continue;
      int bound = SQLITE_OK;
      if (const auto* number = std::get_if<std::int64_t>(&parameters[i]))
        bound = sqlite3_bind_int64(statement, index, *number);
      else if (const auto* text = std::get_if<std::string>(&parameters[i]))
        bound = sqlite3_bind_text(statement, index, text->data(), static_cast<int>(text->size()),
                                  SQLITE_TRANSIENT);
      else
        bound = sqlite3_bind_null(statement, index);
      if (bound != SQLITE_OK) fail(bound);
    }
  }

  [[noreturn]] void fail(int code) {
    // Busy past the wait, a full disk or a failing one: the store cannot take the request now,
    // and the device keeps its lines for a later try.
    const int primary = code & 0xff;
    const bool for_later = primary == SQLITE_BUSY || primary == SQLITE_LOCKED ||
                           primary == SQLITE_FULL || primary == SQLITE_IOERR ||
                           primary == SQLITE_CANTOPEN;
    throw StoreError(for_later ? StoreError::Kind::unavailable : StoreError::Kind::failed,
                     std::string("SQLite: ") + sqlite3_errmsg(db_));
  }

  sqlite3* db_ = nullptr;
};

}  // namespace

std::unique_ptr<StoreConnection> open_sqlite_connection(const std::filesystem::path& file) {
  return std::make_unique<SqliteConnection>(file);
}

}  // namespace school_server
