#pragma once
// libpq, loaded the first time a history server is used rather than linked into every
// program: most classrooms set no server, and a tutor's start should not pay for loading libpq
// and the twenty libraries it brings (TLS, Kerberos, LDAP).

#include <libpq-fe.h>

#include <string>

namespace history_store {

struct LibPq {
  decltype(&PQclear) clear;
  decltype(&PQconnectdbParams) connectdb_params;
  decltype(&PQconninfoFree) conninfo_free;
  decltype(&PQconninfoParse) conninfo_parse;
  decltype(&PQerrorMessage) error_message;
  decltype(&PQexec) exec;
  decltype(&PQexecParams) exec_params;
  decltype(&PQfinish) finish;
  decltype(&PQfreemem) freemem;
  decltype(&PQgetvalue) getvalue;
  decltype(&PQntuples) ntuples;
  decltype(&PQresultStatus) result_status;
  decltype(&PQsetNoticeProcessor) set_notice_processor;
  decltype(&PQstatus) status;
};

// Loads libpq by its soname, found as the dynamic linker would find a linked library, the
// first time; null with `error` set when it is not there. Every use of libpq starts here.
const LibPq* load_libpq(std::string& error);

// The calls, once load_libpq has succeeded.
const LibPq& libpq();

}  // namespace history_store
