/*
 * Opens libpq at run time and fills a table of function pointers from it, once per process.
 * load_libpq and libpq read the same cached outcome, so a failed load is not tried again. libpq
 * dereferences that outcome unchecked, and so load_libpq must have returned non-null first.
 */
#include "libpq_calls.h"

#include <dlfcn.h>

#include <optional>

namespace history_store {
namespace {

constexpr const char* libpq_soname = "libpq.so.5";

struct Loaded {
  std::optional<LibPq> calls;
  std::string error;
};

// The cast takes its type from the field that receives the pointer, so a name paired with the
// wrong field still compiles.
template <typename Call>
bool find(void* handle, const char* name, Call& call) {
  call = reinterpret_cast<Call>(dlsym(handle, name));
  return call != nullptr;
}

Loaded load() {
  Loaded loaded;
  // Stays loaded for the rest of the run: the connections live in it.
  void* handle = dlopen(libpq_soname, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    loaded.error = std::string("cannot load ") + dlerror();
    return loaded;
  }
  LibPq calls{};
  const bool found =
      find(handle, "PQclear", calls.clear) &&
      find(handle, "PQconnectdbParams", calls.connectdb_params) &&
      find(handle, "PQconninfoFree", calls.conninfo_free) &&
      find(handle, "PQconninfoParse", calls.conninfo_parse) &&
      find(handle, "PQerrorMessage", calls.error_message) && find(handle, "PQexec", calls.exec) &&
      find(handle, "PQexecParams", calls.exec_params) && find(handle, "PQfinish", calls.finish) &&
      find(handle, "PQfreemem", calls.freemem) && find(handle, "PQgetvalue", calls.getvalue) &&
      find(handle, "PQntuples", calls.ntuples) &&
      find(handle, "PQresultStatus", calls.result_status) &&
      find(handle, "PQsetNoticeProcessor", calls.set_notice_processor) &&
      find(handle, "PQstatus", calls.status);
  // The chain stops at the first missing symbol, and calls stays empty then: a partly filled table
  // never gets out.
  if (found)
    loaded.calls = calls;
  else
    loaded.error = std::string(libpq_soname) + " lacks a call this program uses";
  return loaded;
}

// A function-local static is initialised once, even when several threads arrive together.
const Loaded& loaded() {
  static const Loaded once = load();
  return once;
}

}  // namespace

const LibPq* load_libpq(std::string& error) {
  if (!loaded().calls) {
    error = loaded().error;
    return nullptr;
  }
  return &*loaded().calls;
}

const LibPq& libpq() {
  return *loaded().calls;
}

}  // namespace history_store
