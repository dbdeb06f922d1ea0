// The browser has no connection to a database server: the history stays in the page's class
// folder, from where the teacher's view downloads it. A history_server setting (only
// possible under node) is refused with one line, and nothing else changes.

#include "history_store/history_server.h"

namespace history_store {

std::string connection_string_fault(std::string_view) {
  return "this build keeps the history in the class folder only; it has no school-wide store";
}

struct HistorySender::Connection {};

void HistorySender::CloseConnection::operator()(Connection* connection) const {
  delete connection;
}

HistorySender::HistorySender(std::string conninfo, std::filesystem::path history_file,
                             std::string class_folder_name)
    : conninfo_(std::move(conninfo)),
      history_file_(std::move(history_file)),
      class_folder_name_(std::move(class_folder_name)) {}

HistorySender::~HistorySender() = default;

bool HistorySender::send_pending() {
  return false;
}

std::optional<std::vector<StoredLine>> fetch_stored_lines(const std::string&, const std::string&,
                                                          std::string& error) {
  error = connection_string_fault("");
  return std::nullopt;
}

}  // namespace history_store
