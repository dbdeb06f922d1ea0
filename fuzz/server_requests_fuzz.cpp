// The school server's checks of request bodies: any bytes as the body of each request give a
// value or a refusal that says why, never both and never neither; what is taken is what the
// store may keep (lines the history reader takes back, ids of 32 hexadecimal digits, names
// as the class file keeps them, 32 score digits, a class list without two students of the
// same record names).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "api_messages.h"
#include "drillkit/answer_history.h"
#include "drillkit/pin_hash.h"
#include "fuzz_check.h"
#include "request_checks.h"

namespace {

using namespace school_server;

bool is_id(const std::string& id) {
  return id.size() == 32 && std::all_of(id.begin(), id.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

// Names as the class file keeps them stay as they are when cut again.
bool is_record_name(const StudentName& name) {
  return record_names(name.last_name, name.first_name) == name;
}

template <class Value>
void check_exactly_one(const Checked<Value>& checked) {
  FUZZ_CHECK(checked.value.has_value() == checked.error.empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  Limits limits;
  limits.batch_items = 50;

  const auto lines = checked_lines(body, limits);
  check_exactly_one(lines);
  if (lines.value)
    for (const LineToStore& line : *lines.value) {
      FUZZ_CHECK(line.text.size() <= limits.line_bytes);
      const auto entry = drillkit::parse_history_line(line.text);
      FUZZ_CHECK(entry.has_value());
      FUZZ_CHECK(entry->id == line.id && is_id(line.id));
      FUZZ_CHECK(is_record_name(line.student));
      FUZZ_CHECK(line.scored_run.has_value() ==
                 (entry->kind == drillkit::EntryKind::run && entry->scored));
      if (line.scored_run) {
        FUZZ_CHECK(line.scored_run->program >= 1 && line.scored_run->program <= 4);
        FUZZ_CHECK(line.scored_run->level >= 1 && line.scored_run->level <= 2);
        FUZZ_CHECK(line.scored_run->tries >= 0 && line.scored_run->right >= 0);
      }
    }

  const auto records = checked_records(body, limits);
  check_exactly_one(records);
  if (records.value)
    for (const RecordToStore& record : *records.value) {
      FUZZ_CHECK(is_id(record.id) && is_record_name(record.student));
      FUZZ_CHECK(record.scores.size() == 32 &&
                 std::all_of(record.scores.begin(), record.scores.end(),
                             [](char c) { return c >= '0' && c <= '9'; }));
    }

  const RosterCheck roster = checked_roster(body, limits);
  check_exactly_one(roster.roster);
  FUZZ_CHECK(!roster.clash || !roster.roster.value);
  if (roster.roster.value) {
    std::set<std::pair<std::string, std::string>> seen;
    for (const RosterEntry& entry : roster.roster.value->students) {
      FUZZ_CHECK(is_record_name(entry.record));
      std::string last = entry.record.last_name, first = entry.record.first_name;
      for (std::string* name : {&last, &first})
        std::transform(name->begin(), name->end(), name->begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      FUZZ_CHECK(seen.insert({last, first}).second);
      // With PINs on, a student without a hash has no PIN yet; a hash given is well formed.
      FUZZ_CHECK(!entry.pin_hash || drillkit::parse_pin_hash(*entry.pin_hash).has_value());
    }
  }

  check_exactly_one(checked_student(body));
  check_exactly_one(checked_login(body));
  check_exactly_one(checked_class_name(body));
  const auto join = checked_join(body);
  check_exactly_one(join);
  if (join.value) FUZZ_CHECK(join.value->class_code.empty() || join.value->class_code.size() == 7);

  // The same bytes as a query: every name and value comes out decoded, none longer than the
  // text it came from.
  for (const auto& [name, value] : decoded_query(body))
    FUZZ_CHECK(name.size() + value.size() <= body.size());
  return 0;
}
