#pragma once
// Every body a request may carry, checked before anything is stored: its JSON shape, the ids,
// the names (UTF-8 without control characters), the dates and the sizes. A check gives the
// value to store, or a sentence for the 400 that says what is wrong. Pure functions: the
// fuzz target and the tests call them without a server.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store.h"

namespace school_server {

struct Limits {
  std::size_t body_bytes = 1 << 20;
  std::size_t batch_items = 500;
  std::size_t line_bytes = 8 << 10;
  std::size_t roster_students = 1000;
};

template <class Value>
struct Checked {
  std::optional<Value> value;
  std::string error;  // when there is no value
};

// The names of a student as the class file keeps them, from the names a device sends.
StudentName record_names(std::string_view last_name, std::string_view first_name);

Checked<std::vector<LineToStore>> checked_lines(std::string_view body, const Limits& limits);
Checked<std::vector<RecordToStore>> checked_records(std::string_view body, const Limits& limits);
// {"last_name", "first_name"}: the student whose progress a device asks for.
Checked<StudentName> checked_student(std::string_view body);

struct JoinRequest {
  std::string class_code;  // as stored
  std::string device_name;
};
Checked<JoinRequest> checked_join(std::string_view body);

struct LoginRequest {
  std::string name;
  std::string password;
};
Checked<LoginRequest> checked_login(std::string_view body);
// {"name"}: a new class.
Checked<std::string> checked_class_name(std::string_view body);
// A class list, by the class list's own rules (docs/class-list.md): short forms left out are
// the names cut to the record's fields; two students whose short forms are one record are a
// clash (a 409, told apart by `clash`), every other fault a 400.
struct RosterCheck {
  Checked<Roster> roster;
  bool clash = false;
};
RosterCheck checked_roster(std::string_view body, const Limits& limits);

// A teacher's name as --add-teacher and the login take it: 1 to 64 characters, UTF-8, no
// control characters. Empty when it may be used, else why not.
std::string teacher_name_fault(std::string_view name);

}  // namespace school_server
