// The check of the history server's connection string, by libpq's own parser.

#include "history_store/history_server.h"
#include "libpq_calls.h"

namespace history_store {

std::string connection_string_fault(std::string_view conninfo) {
  // Every use of the server passes this check first, so libpq is loaded here.
  std::string load_error;
  if (load_libpq(load_error) == nullptr) return "the history server needs libpq: " + load_error;
  char* parse_error = nullptr;
  PQconninfoOption* options = libpq().conninfo_parse(std::string(conninfo).c_str(), &parse_error);
  if (options == nullptr) {
    std::string fault = parse_error ? parse_error : "cannot be read";
    libpq().freemem(parse_error);
    while (!fault.empty() && fault.back() == '\n') fault.pop_back();
    return "the history server setting is not a connection string: " + fault;
  }
  std::string fault;
  for (const PQconninfoOption* option = options; option->keyword != nullptr; ++option)
    if (std::string_view(option->keyword) == "password" && option->val != nullptr &&
        option->val[0] != '\0')
      fault =
          "the history server setting contains a password; put it in ~/.pgpass or the file "
          "PGPASSFILE names instead";
  libpq().conninfo_free(options);
  return fault;
}

}  // namespace history_store
