/*
 * Opens libcurl at run time and hands out a table of the functions the HTTP client calls. The
 * first call of load_libcurl runs load(), which opens the library, looks up each function and sets
 * libcurl up; later calls return the same result. A failure is kept as well, so it is not tried
 * again within the run.
 */
#include "curl_calls.h"

#include <dlfcn.h>

#include <optional>

namespace history_store {
namespace {

constexpr const char* libcurl_soname = "libcurl.so.4";

// Either calls is filled or error says why not.
struct Loaded {
  std::optional<LibCurl> calls;
  std::string error;
};

// The type of the variable passed in decides the cast, so each name must be paired with the member
// declared from the same function.
template <typename Call>
bool find(void* handle, const char* name, Call& call) {
  call = reinterpret_cast<Call>(dlsym(handle, name));
  return call != nullptr;
}

Loaded load() {
  Loaded loaded;
  // Stays loaded for the rest of the run: the connections live in it.
  void* handle = dlopen(libcurl_soname, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    loaded.error = std::string("cannot load ") + dlerror();
    return loaded;
  }
  // Set up once, before any other thread could; the programs run no other thread that uses it.
  using GlobalInit = decltype(&curl_global_init);
  GlobalInit global_init = nullptr;
  LibCurl calls{};
  const bool found = find(handle, "curl_global_init", global_init) &&
                     find(handle, "curl_easy_init", calls.easy_init) &&
                     find(handle, "curl_easy_cleanup", calls.easy_cleanup) &&
                     find(handle, "curl_easy_setopt", calls.easy_setopt) &&
                     find(handle, "curl_easy_perform", calls.easy_perform) &&
                     find(handle, "curl_easy_getinfo", calls.easy_getinfo) &&
                     find(handle, "curl_easy_strerror", calls.easy_strerror) &&
                     find(handle, "curl_slist_append", calls.slist_append) &&
                     find(handle, "curl_slist_free_all", calls.slist_free_all);
  if (!found) {
    loaded.error = std::string(libcurl_soname) + " lacks a call this program uses";
    return loaded;
  }
  if (global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    loaded.error = "libcurl cannot be set up";
    return loaded;
  }
  // Filled only after the global setup has succeeded, so a table that is present is ready for use.
  loaded.calls = calls;
  return loaded;
}

}  // namespace

const LibCurl* load_libcurl(std::string& error) {
  static const Loaded once = load();
  if (!once.calls) {
    error = once.error;
    return nullptr;
  }
  // Points into the static result, so callers may keep it for the rest of the run and must not
  // free it.
  return &*once.calls;
}

}  // namespace history_store
