#pragma once
// libcurl, loaded the first time a school server is used rather than linked into every
// program: most classrooms set no server, and a tutor's start should not pay for loading
// libcurl and the twenty libraries it brings (TLS, HTTP/2, SSH, LDAP, Kerberos).

#include <curl/curl.h>

#include <string>

namespace history_store {

struct LibCurl {
  decltype(&curl_easy_init) easy_init;
  decltype(&curl_easy_cleanup) easy_cleanup;
  decltype(&curl_easy_setopt) easy_setopt;
  decltype(&curl_easy_perform) easy_perform;
  decltype(&curl_easy_getinfo) easy_getinfo;
  decltype(&curl_easy_strerror) easy_strerror;
  decltype(&curl_slist_append) slist_append;
  decltype(&curl_slist_free_all) slist_free_all;
};

// Loads libcurl by its soname, found as the dynamic linker would find a linked library, the
// first time; null with `error` set when it is not there.
const LibCurl* load_libcurl(std::string& error);

}  // namespace history_store
