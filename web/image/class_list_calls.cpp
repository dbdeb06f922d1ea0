// The teacher's view's calls on the class list, made by the page on a module of its own (never
// the running one), with the list file in that module's folder. Each prints one line of JSON:
//   {"written": bool, "message": text, "faults": [text...], "left_out": [student...],
//    "list": {"pins": bool, "students": [student...]}}
// where a student is {"first_name", "last_name", "record_first_name", "record_last_name",
// "pin_set"}: the page is told whether a PIN is set, never its hash. Each returns 0 when the
// list file was written, 1 when nothing was changed.
#include <emscripten.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "class_list_edit.h"

namespace {

nlohmann::json student_json(const drillkit::ListedStudent& student) {
  return {{"first_name", student.first_name},
          {"last_name", student.last_name},
          {"record_first_name", student.record_first_name},
          {"record_last_name", student.record_last_name},
          {"pin_set", !student.pin_hash.empty()}};
}

nlohmann::json students_json(const std::vector<drillkit::ListedStudent>& students) {
  nlohmann::json array = nlohmann::json::array();
  for (const drillkit::ListedStudent& student : students) array.push_back(student_json(student));
  return array;
}

int answered(const drillkit::ClassListEdit& edit) {
  const nlohmann::json answer = {
      {"written", edit.written},
      {"message", edit.message},
      {"faults", edit.faults},
      {"left_out", students_json(edit.left_out)},
      {"list", {{"pins", edit.list.pins}, {"students", students_json(edit.list.students)}}}};
  // Names come from outside: a broken sequence is shown replaced, never refused here.
  std::puts(answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
  std::fflush(stdout);
  return edit.written ? 0 : 1;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE int drill_class_list_show(const char* file) {
  return answered(drillkit::shown_class_list(file));
}

// Short forms left empty are made from the names.
extern "C" EMSCRIPTEN_KEEPALIVE int drill_class_list_add(const char* file, const char* first,
                                                         const char* last, const char* record_first,
                                                         const char* record_last) {
  return answered(drillkit::add_listed_student(file, {first, last, record_first, record_last, {}}));
}

// The messages name the imported file `shown_name`.
extern "C" EMSCRIPTEN_KEEPALIVE int drill_class_list_import(const char* file, const char* imported,
                                                            const char* shown_name) {
  return answered(drillkit::import_class_list(file, imported, shown_name));
}

extern "C" EMSCRIPTEN_KEEPALIVE int drill_class_list_remove(const char* file,
                                                            const char* record_last,
                                                            const char* record_first) {
  return answered(drillkit::remove_listed_student(file, record_last, record_first));
}

// `on` is "on" or "off".
extern "C" EMSCRIPTEN_KEEPALIVE int drill_class_list_pins(const char* file, const char* on) {
  return answered(drillkit::switch_class_pins(file, std::string(on) == "on"));
}

extern "C" EMSCRIPTEN_KEEPALIVE int drill_class_list_set_pin(const char* file,
                                                             const char* record_last,
                                                             const char* record_first,
                                                             const char* pin_hash) {
  return answered(drillkit::set_listed_pin_hash(file, record_last, record_first, pin_hash));
}
