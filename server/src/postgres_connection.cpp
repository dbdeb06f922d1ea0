/*
 * Implements StoreConnection on libpq: the constructor connects or throws, and run() sends one
 * statement with its parameters and returns the rows as text. Failures become a StoreError whose
 * kind tells a passing trouble of the server from a fault of the statement. A separate check
 * parses a connection string without connecting.
 */
#include "postgres_connection.h"

#include <libpq-fe.h>

#include <cstring>
#include <memory>
#include <string_view>

namespace school_server {
namespace {

class PostgresConnection final : public StoreConnection {
 public:
  explicit PostgresConnection(const std::string& conninfo) {
    // connect_timeout comes first, so that the connection string's own one overrides it.
    const std::string timeout = std::to_string(postgres_connect_timeout_s);
    const char* keywords[] = {"connect_timeout", "dbname", "application_name", nullptr};
    const char* values[] = {timeout.c_str(), conninfo.c_str(), "drilltutors-server", nullptr};
    // The 1 lets libpq expand dbname as a whole connection string. Later entries win over earlier
    // ones, so application_name stays as given here whatever the string says.
    connection_ = PQconnectdbParams(keywords, values, 1);
    if (PQstatus(connection_) != CONNECTION_OK) {
      // The message belongs to the connection and must be copied before PQfinish frees it. The
      // destructor does not run when a constructor throws, so the connection is freed here.
      const std::string why = PQerrorMessage(connection_);
      PQfinish(connection_);
      throw StoreError(StoreError::Kind::unavailable, "PostgreSQL: " + trimmed(why));
    }
  }
  ~PostgresConnection() override { PQfinish(connection_); }

  SqlRows run(std::string_view sql, const std::vector<SqlValue>& parameters) override {
    // Sized once and never grown, so the pointers that values takes from these strings hold until
    // the call. An entry left at nullptr is sent as SQL NULL.
    std::vector<std::string> texts(parameters.size());
    std::vector<const char*> values(parameters.size(), nullptr);
    for (std::size_t i = 0; i < parameters.size(); ++i) {
      if (const auto* number = std::get_if<std::int64_t>(&parameters[i]))
        texts[i] = std::to_string(*number);
      else if (const auto* text = std::get_if<std::string>(&parameters[i]))
        texts[i] = *text;
      else
        continue;
      values[i] = texts[i].c_str();
    }
    const std::string statement(sql);
    const std::unique_ptr<PGresult, decltype(&PQclear)> owned(
        PQexecParams(connection_, statement.c_str(), static_cast<int>(values.size()), nullptr,
                     values.data(), nullptr, nullptr, 0),
        &PQclear);
    PGresult* result = owned.get();
    const ExecStatusType status = PQresultStatus(result);
    // PQresultStatus gives a fatal error for a null result, so that case enters this branch too;
    // it has no SQLSTATE and counts as one to try again.
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
      const std::string why = result ? PQresultErrorMessage(result) : PQerrorMessage(connection_);
      const char* field = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
      const std::string_view state = field ? field : "";
      // Class 08 (connection), 57P (the server shutting down) and 53 (out of resources) are
      // the server's, not the statement's: the request may be tried again.
      const bool for_later = PQstatus(connection_) != CONNECTION_OK || state.empty() ||
                             state.starts_with("08") || state.starts_with("57P") ||
                             state.starts_with("53");
      throw StoreError(for_later ? StoreError::Kind::unavailable : StoreError::Kind::failed,
                       "PostgreSQL: " + trimmed(why));
    }
    SqlRows rows;
    const int row_count = PQntuples(result), columns = PQnfields(result);
    rows.reserve(static_cast<std::size_t>(row_count));
    for (int r = 0; r < row_count; ++r) {
      SqlRow& row = rows.emplace_back();
      for (int c = 0; c < columns; ++c) {
        // PQgetvalue returns an empty string for NULL as well, so only this test keeps the two
        // apart. Other values stay text, numbers included.
        if (PQgetisnull(result, r, c))
          row.emplace_back();
        else
          row.emplace_back(std::string(PQgetvalue(result, r, c),
                                       static_cast<std::size_t>(PQgetlength(result, r, c))));
      }
    }
    return rows;
  }
  Dialect dialect() const override { return Dialect::postgresql; }
  // Reads the state that libpq last noted and sends nothing, so a connection lost since then shows
  // only at the next statement.
  bool usable() const override { return PQstatus(connection_) == CONNECTION_OK; }

 private:
  static std::string trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
  }
  PGconn* connection_ = nullptr;
};

}  // namespace

std::unique_ptr<StoreConnection> open_postgres_connection(const std::string& conninfo) {
  return std::make_unique<PostgresConnection>(conninfo);
}

// Returns an empty string when the setting can be used, otherwise the reason. Both forms, keywords
// and URI, are covered, since libpq does the parsing.
std::string postgres_conninfo_fault(const std::string& conninfo) {
  char* error = nullptr;
  PQconninfoOption* options = PQconninfoParse(conninfo.c_str(), &error);
  if (options == nullptr) {
    std::string why = error ? error : "cannot be read";
    PQfreemem(error);
    while (!why.empty() && why.back() == '\n') why.pop_back();
    return why;
  }
  bool has_password = false;
  // The list holds each keyword that libpq knows, with a null val for those not set, so finding
  // "password" in it is not enough.
  for (const PQconninfoOption* option = options; option->keyword != nullptr; ++option)
    if (std::strcmp(option->keyword, "password") == 0 && option->val != nullptr &&
        option->val[0] != '\0')
      has_password = true;
  PQconninfoFree(options);
  if (has_password)
    return "holds a password; put it in the server user's ~/.pgpass or the file PGPASSFILE "
           "names";
  return "";
}

}  // namespace school_server
