// The JSON form of a history line. Field names are short and fixed because the lines are
// read by the report, by the school-wide store and by anything a teacher points at them.

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "drillkit/answer_history.h"
#include "drillkit/json_text.h"
#include "history_line_reader.h"

namespace drillkit {
namespace {

using nlohmann::json;

constexpr std::array<std::pair<Diagnosis, std::string_view>, 8> diagnosis_names = {{
    {Diagnosis::sign, "sign"},
    {Diagnosis::size, "size"},
    {Diagnosis::sign_and_size, "sign_and_size"},
    {Diagnosis::substitution, "substitution"},
    {Diagnosis::multiplication, "multiplication"},
    {Diagnosis::addition, "addition"},
    {Diagnosis::subtraction, "subtraction"},
    {Diagnosis::division, "division"},
}};

// Milliseconds are as fine as the clock a lesson reads, and keep the lines short.
double rounded_to_ms(double seconds) {
  return std::round(seconds * 1000.0) / 1000.0;
}

}  // namespace

std::string_view diagnosis_name(Diagnosis diagnosis) {
  for (const auto& [known, name] : diagnosis_names)
    if (known == diagnosis) return name;
  return "";
}

std::optional<Diagnosis> diagnosis_from_name(std::string_view name) {
  if (name.empty()) return Diagnosis::none;
  for (const auto& [known, known_name] : diagnosis_names)
    if (known_name == name) return known;
  return std::nullopt;
}

Diagnosis sign_size_diagnosis(double typed, double right) {
  const bool size_wrong = std::fabs(typed) != std::fabs(right);
  const bool sign_wrong = typed != 0 && right != 0 && (typed < 0) != (right < 0);
  if (sign_wrong && size_wrong) return Diagnosis::sign_and_size;
  if (sign_wrong) return Diagnosis::sign;
  if (size_wrong) return Diagnosis::size;
  return Diagnosis::none;
}

std::string history_line(const HistoryEntry& entry) {
  json line = {{"v", history_format_version},    {"id", entry.id},
               {"time", entry.local_time},       {"last_name", entry.last_name},
               {"first_name", entry.first_name}, {"tutor", entry.tutor},
               {"option", entry.option},         {"level", entry.level}};
  if (entry.kind == EntryKind::run) {
    line["kind"] = "run";
    line["right"] = entry.run_right;
    line["tries"] = entry.run_tries;
    line["scored"] = entry.scored;
  } else {
    line["kind"] = "problem";
    line["problem"] = entry.problem;
    line["answer"] = entry.right_answer;
    line["typed"] = entry.typed;
    line["right"] = entry.right;
    line["finished"] = entry.finished;
    line["diagnosis"] = diagnosis_name(entry.diagnosis);
    line["seconds"] = rounded_to_ms(entry.seconds);
    line["hint"] = entry.hint_shown;
    line["replay"] = entry.replay_shown;
  }
  // Invalid UTF-8 in a name is replaced rather than thrown over: the line is kept.
  return json_text_mending_utf8(line);
}

namespace {

// A line from another device or a damaged file may hold any number where a whole number
// belongs (2.5, 1e33): converting that to int is undefined, so it is refused like any field of
// the wrong type.
struct NotAWholeNumber {};

int whole_number(const json& line, const char* key) {
  const json& value = line.at(key);
  // The parser keeps a number without a sign as unsigned, one with a minus sign as signed.
  if (value.is_number_unsigned() &&
      value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
    return static_cast<int>(value.get<std::uint64_t>());
  if (value.is_number_integer() && !value.is_number_unsigned() &&
      value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
      value.get<std::int64_t>() <= std::numeric_limits<int>::max())
    return static_cast<int>(value.get<std::int64_t>());
  throw NotAWholeNumber{};
}

}  // namespace

std::optional<HistoryEntry> parse_history_line(std::string_view text) {
  const json line = parsed_json(text);
  if (!line.is_object()) return std::nullopt;
  try {
    if (whole_number(line, "v") != history_format_version) return std::nullopt;
    HistoryEntry entry;
    entry.id = line.at("id").get<std::string>();
    entry.local_time = line.at("time").get<std::string>();
    entry.last_name = line.at("last_name").get<std::string>();
    entry.first_name = line.at("first_name").get<std::string>();
    entry.tutor = line.at("tutor").get<std::string>();
    entry.option = whole_number(line, "option");
    entry.level = whole_number(line, "level");
    const std::string kind = line.at("kind").get<std::string>();
    if (kind == "run") {
      entry.kind = EntryKind::run;
      entry.run_right = line.at("right").get<double>();
      entry.run_tries = whole_number(line, "tries");
      entry.scored = line.at("scored").get<bool>();
      return entry;
    }
    if (kind != "problem") return std::nullopt;
    entry.problem = line.at("problem").get<std::string>();
    entry.right_answer = line.at("answer").get<std::string>();
    entry.typed = line.at("typed").get<std::vector<std::string>>();
    entry.right = line.at("right").get<bool>();
    entry.finished = line.at("finished").get<bool>();
    const auto diagnosis = diagnosis_from_name(line.at("diagnosis").get<std::string>());
    if (!diagnosis) return std::nullopt;
    entry.diagnosis = *diagnosis;
    entry.seconds = line.at("seconds").get<double>();
    entry.hint_shown = line.at("hint").get<bool>();
    entry.replay_shown = line.at("replay").get<bool>();
    return entry;
  } catch (const json::exception&) {
    return std::nullopt;  // a field missing or of the wrong type
  } catch (const NotAWholeNumber&) {
    return std::nullopt;
  }
}

HistoryTally read_history_text(std::string_view text, const HistoryEntryTaker& take) {
  HistoryTally tally;
  HistoryLineReader reader(tally, take);
  reader.feed(text);
  reader.finish();
  return tally;
}

HistoryReading read_history_text(std::string_view text) {
  HistoryReading reading;
  const HistoryTally tally = read_history_text(
      text, [&](HistoryEntry&& entry) { reading.entries.push_back(std::move(entry)); });
  reading.damaged_lines = tally.damaged_lines;
  return reading;
}

}  // namespace drillkit
