// Sending the class folder's history to the server, and reading it back for a school report.

#include <iostream>
#include <nlohmann/json.hpp>

#include "drillkit/answer_history.h"
#include "history_store/history_server.h"
#include "libpq_calls.h"

namespace history_store {
namespace {

// One table for the whole school. The line is kept as the class folder wrote it (as jsonb,
// so that it can be queried), under its id; `stored` gives the order of arrival.
constexpr const char* schema_sql =
    "CREATE TABLE IF NOT EXISTS drill_answer_history ("
    " id text PRIMARY KEY,"
    " class_folder text NOT NULL,"
    " line jsonb NOT NULL,"
    " stored bigserial,"
    " stored_at timestamptz NOT NULL DEFAULT now());"
    "CREATE INDEX IF NOT EXISTS drill_answer_history_class_folder"
    " ON drill_answer_history (class_folder);";

constexpr const char* insert_sql =
    "INSERT INTO drill_answer_history (id, class_folder, line) VALUES ($1, $2, $3::jsonb)"
    " ON CONFLICT (id) DO NOTHING";

// A statement that hangs (a server that stopped answering) ends after this.
constexpr const char* statement_timeout_sql = "SET statement_timeout = 5000";

std::string first_line(const char* message) {
  std::string text = message ? message : "";
  const auto end = text.find('\n');
  return end == std::string::npos ? text : text.substr(0, end);
}

bool has_keyword(std::string_view conninfo, std::string_view keyword) {
  PQconninfoOption* options = libpq().conninfo_parse(std::string(conninfo).c_str(), nullptr);
  bool found = false;
  for (const PQconninfoOption* option = options; option && option->keyword; ++option)
    if (std::string_view(option->keyword) == keyword && option->val && option->val[0]) found = true;
  libpq().conninfo_free(options);
  return found;
}

// Connects with a bounded timeout; the connection (never null) says whether it worked.
PGconn* open_connection(const std::string& conninfo) {
  const std::string timeout = std::to_string(default_connect_timeout_s);
  const bool own_timeout = has_keyword(conninfo, "connect_timeout");
  const char* keywords[] = {"dbname", "application_name", own_timeout ? nullptr : "connect_timeout",
                            nullptr};
  const char* values[] = {conninfo.c_str(), "drilltutors", timeout.c_str(), nullptr};
  return libpq().connectdb_params(keywords, values, 1);
}

bool run_sql(PGconn* connection, const char* sql) {
  PGresult* result = libpq().exec(connection, sql);
  const ExecStatusType status = libpq().result_status(result);
  libpq().clear(result);
  return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

// Asked first, so that a role that may only insert and select never needs to create.
bool table_exists(PGconn* connection) {
  PGresult* result =
      libpq().exec(connection, "SELECT to_regclass('drill_answer_history') IS NOT NULL");
  const bool exists = libpq().result_status(result) == PGRES_TUPLES_OK &&
                      libpq().ntuples(result) == 1 &&
                      std::string_view(libpq().getvalue(result, 0, 0)) == "t";
  libpq().clear(result);
  return exists;
}

// Connects and makes the table if it is missing; null with `error` set on a fault.
PGconn* ready_connection(const std::string& conninfo, std::string& error) {
  if (std::string fault = connection_string_fault(conninfo); !fault.empty()) {
    error = fault;
    return nullptr;
  }
  PGconn* connection = open_connection(conninfo);
  // The server's notices ("already exists, skipping") are nothing a student or teacher needs.
  libpq().set_notice_processor(
      connection, [](void*, const char*) {}, nullptr);
  if (libpq().status(connection) != CONNECTION_OK || !run_sql(connection, statement_timeout_sql) ||
      (!table_exists(connection) && !run_sql(connection, schema_sql))) {
    error = first_line(libpq().error_message(connection));
    libpq().finish(connection);
    return nullptr;
  }
  return connection;
}

}  // namespace

struct HistorySender::Connection {
  PGconn* pg = nullptr;
};

HistorySender::HistorySender(std::string conninfo, std::filesystem::path history_file,
                             std::string class_folder_name)
    : conninfo_(std::move(conninfo)),
      history_file_(std::move(history_file)),
      sent_file_(history_file_.parent_path() / drillkit::sent_mark_file_name),
      class_folder_name_(std::move(class_folder_name)) {}

void HistorySender::CloseConnection::operator()(Connection* connection) const {
  libpq().finish(connection->pg);
  delete connection;
}

HistorySender::~HistorySender() = default;

bool HistorySender::connect() {
  if (connection_) return true;
  std::string error;
  PGconn* pg = ready_connection(conninfo_, error);
  if (!pg) {
    std::cerr << "history server: " << error
              << "; the answers stay in the class folder and are sent later\n";
    return false;
  }
  connection_.reset(new Connection{pg});
  return true;
}

bool HistorySender::send_pending() {
  if (given_up_) return false;
  const auto give_up = [this](const std::string& why) {
    if (!why.empty())
      std::cerr << "history server: " << why
                << "; the answers stay in the class folder and are sent later\n";
    given_up_ = true;
    connection_.reset();
    return false;
  };
  std::string error;
  const auto tail =
      drillkit::read_history_tail(history_file_, drillkit::read_sent_mark(sent_file_), error);
  if (!tail) return give_up(error);
  if (tail->lines.empty()) return true;
  if (!connect()) return give_up("");
  PGconn* pg = connection_->pg;
  if (!run_sql(pg, "BEGIN")) return give_up(first_line(libpq().error_message(pg)));
  for (const std::string& line : tail->lines) {
    // A damaged line cannot go into a jsonb column, and a reader skips it anyway.
    const auto parsed = nlohmann::json::parse(line, nullptr, false);
    if (!parsed.is_object() || !parsed.contains("id") || !parsed["id"].is_string()) continue;
    const std::string id = parsed["id"].get<std::string>();
    const char* values[] = {id.c_str(), class_folder_name_.c_str(), line.c_str()};
    PGresult* result = libpq().exec_params(pg, insert_sql, 3, nullptr, values, nullptr, nullptr, 0);
    const bool inserted = libpq().result_status(result) == PGRES_COMMAND_OK;
    libpq().clear(result);
    if (!inserted) {
      const std::string why = first_line(libpq().error_message(pg));
      run_sql(pg, "ROLLBACK");
      return give_up(why);
    }
  }
  if (!run_sql(pg, "COMMIT")) return give_up(first_line(libpq().error_message(pg)));
  // Were the mark lost, the lines would be sent again, which their ids make harmless.
  if (std::string fault = drillkit::write_sent_mark(sent_file_, tail->end_offset); !fault.empty())
    std::cerr << sent_file_.string() << ": " << fault << '\n';
  return true;
}

std::optional<std::vector<StoredLine>> fetch_stored_lines(const std::string& conninfo,
                                                          const std::string& class_filter,
                                                          std::string& error) {
  PGconn* pg = ready_connection(conninfo, error);
  if (!pg) return std::nullopt;
  const char* values[] = {class_filter.c_str()};
  PGresult* result =
      libpq().exec_params(pg,
                          "SELECT class_folder, line::text FROM drill_answer_history"
                          " WHERE strpos(lower(class_folder), lower($1)) > 0 ORDER BY stored",
                          1, nullptr, values, nullptr, nullptr, 0);
  std::optional<std::vector<StoredLine>> lines;
  if (libpq().result_status(result) == PGRES_TUPLES_OK) {
    lines.emplace();
    for (int row = 0; row < libpq().ntuples(result); ++row)
      lines->push_back({libpq().getvalue(result, row, 0), libpq().getvalue(result, row, 1)});
  } else {
    error = first_line(libpq().error_message(pg));
  }
  libpq().clear(result);
  libpq().finish(pg);
  return lines;
}

}  // namespace history_store
