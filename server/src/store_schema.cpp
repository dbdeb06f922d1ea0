#include "store_schema.h"

#include <utility>

namespace school_server {

const std::vector<Migration>& store_migrations() {
  // Times are milliseconds since 1970 (UTC) as whole numbers; flags are 0 or 1; a student is
  // named by the names as the class file keeps them (its record names), so that the lines,
  // the records and the class record of one student meet.
  static const std::vector<Migration> migrations = {
      {1,
       {
           "CREATE TABLE teachers (id {id}, name TEXT NOT NULL UNIQUE,"
           " password_hash TEXT NOT NULL)",
           "CREATE TABLE sessions (token_hash TEXT PRIMARY KEY,"
           " teacher_id BIGINT NOT NULL REFERENCES teachers (id) ON DELETE CASCADE,"
           " csrf_token TEXT NOT NULL, expires_at BIGINT NOT NULL)",
           // A failed login or join, by account ("teacher:NAME") and by address
           // ("address:IP"), for the throttle that all instances share.
           "CREATE TABLE failed_tries (try_key TEXT NOT NULL, at BIGINT NOT NULL)",
           "CREATE INDEX failed_tries_by_key ON failed_tries (try_key, at)",
           "CREATE TABLE classes (id {id},"
           " teacher_id BIGINT NOT NULL REFERENCES teachers (id) ON DELETE CASCADE,"
           " name TEXT NOT NULL, code TEXT NOT NULL UNIQUE, pins INTEGER NOT NULL DEFAULT 0)",
           "CREATE TABLE devices (id {id},"
           " class_id BIGINT NOT NULL REFERENCES classes (id) ON DELETE CASCADE,"
           " token_hash TEXT NOT NULL UNIQUE, name TEXT NOT NULL, joined_at BIGINT NOT NULL)",
           "CREATE TABLE history_lines (seq {id},"
           " class_id BIGINT NOT NULL REFERENCES classes (id) ON DELETE CASCADE,"
           " id TEXT NOT NULL, device_id BIGINT NOT NULL REFERENCES devices (id),"
           " record_last_name TEXT NOT NULL, record_first_name TEXT NOT NULL,"
           " line TEXT NOT NULL, stored_at BIGINT NOT NULL, UNIQUE (class_id, id))",
           "CREATE INDEX history_lines_by_student"
           " ON history_lines (class_id, record_last_name, record_first_name)",
           "CREATE TABLE class_records (class_id BIGINT NOT NULL"
           " REFERENCES classes (id) ON DELETE CASCADE, id TEXT NOT NULL,"
           " device_id BIGINT NOT NULL REFERENCES devices (id),"
           " record_last_name TEXT NOT NULL, record_first_name TEXT NOT NULL,"
           " scores TEXT NOT NULL, stored_at BIGINT NOT NULL, PRIMARY KEY (class_id, id))",
           // The class record: per student, tutor (its program number) and level, the latest
           // scored run by (run_time, source_id). A slot filled from a class file's record has
           // an empty run_time, so that any scored run is later than it.
           "CREATE TABLE class_scores (class_id BIGINT NOT NULL"
           " REFERENCES classes (id) ON DELETE CASCADE,"
           " record_last_name TEXT NOT NULL, record_first_name TEXT NOT NULL,"
           " program INTEGER NOT NULL CHECK (program BETWEEN 1 AND 4),"
           " level INTEGER NOT NULL CHECK (level BETWEEN 1 AND 2), tries INTEGER NOT NULL,"
           " right_answers INTEGER NOT NULL, run_time TEXT {bytewise} NOT NULL,"
           " source_id TEXT {bytewise} NOT NULL,"
           " PRIMARY KEY (class_id, record_last_name, record_first_name, program, level))",
           "CREATE TABLE roster (class_id BIGINT NOT NULL"
           " REFERENCES classes (id) ON DELETE CASCADE, position INTEGER NOT NULL,"
           " last_name TEXT NOT NULL, first_name TEXT NOT NULL,"
           " record_last_name TEXT NOT NULL, record_first_name TEXT NOT NULL, pin_hash TEXT,"
           " PRIMARY KEY (class_id, position))",
       }},
  };
  return migrations;
}

int newest_schema_version() {
  return store_migrations().back().version;
}

std::string statement_for(const std::string& statement, Dialect dialect) {
  const std::string id_column =
      dialect == Dialect::sqlite ? "INTEGER PRIMARY KEY AUTOINCREMENT" : "BIGSERIAL PRIMARY KEY";
  // Times and ids are compared byte by byte, whatever the database's own collation says.
  const std::string bytewise = dialect == Dialect::sqlite ? "" : "COLLATE \"C\"";
  std::string text = statement;
  for (const auto& [name, value] :
       {std::pair{std::string("{id}"), id_column}, std::pair{std::string("{bytewise}"), bytewise}})
    for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at))
      text.replace(at, name.size(), value);
  return text;
}

}  // namespace school_server
