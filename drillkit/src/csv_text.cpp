/*
 * Turns fields into CSV text and CSV text back into records. The writer separates with commas and
 * quotes whatever a reader could take apart wrongly; the reader walks the text byte by byte, with
 * flags for being inside quotes, just after them or in a started record. csv_separator guesses the
 * separator from the first line, and its answer is meant for read_csv. A fault ends the reading,
 * but the records finished before it stay in the result.
 */
#include "drillkit/csv_text.h"

namespace drillkit {
namespace {

// Left in place, the mark would join the first field, and a quote after it would count as plain
// text.
constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

}  // namespace

std::string csv_field(std::string_view text, FormulaGuard guard) {
  std::string field(text);
  // A spreadsheet may run a field that begins like this as a formula. "=1+2" becomes "'=1+2"; the
  // quoting below then looks at the changed field.
  if (guard == FormulaGuard::apostrophe && !field.empty() &&
      std::string_view("=+-@\t\r").find(field.front()) != std::string_view::npos)
    field.insert(0, 1, '\'');
  // All three separators that csv_separator can choose force quotes, and so do spaces at the ends,
  // which a reader might trim.
  const bool quoted = field.find_first_of(",;\t\"\r\n") != std::string::npos ||
                      (!field.empty() && (field.front() == ' ' || field.back() == ' '));
  if (!quoted) return field;
  std::string out = "\"";
  for (char c : field) {
    // A quote inside is doubled: a"b is written as "a""b".
    if (c == '"') out += '"';
    out += c;
  }
  return out + '"';
}

std::string csv_line(const std::vector<std::string>& fields, FormulaGuard guard) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += ',';
    line += csv_field(fields[i], guard);
  }
  return line + "\r\n";
}

CsvReading read_csv(std::string_view text, char separator) {
  if (text.starts_with(byte_order_mark)) text.remove_prefix(byte_order_mark.size());
  CsvReading reading;
  CsvRecord record;
  std::string field;
  int line = 1;
  bool in_quotes = false;
  bool after_quotes = false;  // a quoted field has ended: only a separator or a line end now
  bool record_started = false;
  auto end_field = [&] {
    record.fields.push_back(std::move(field));
    // A moved-from string has no promised content, so it is cleared before the next field.
    field.clear();
    after_quotes = false;
  };
  auto end_record = [&] {
    end_field();
    // A blank line is one empty field and is dropped, while a line with a lone separator has two
    // and is kept.
    const bool empty_line = record.fields.size() == 1 && record.fields[0].empty();
    if (!empty_line) reading.records.push_back(std::move(record));
    record = {};
    record_started = false;
  };
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (!record_started) {
      // The line where the record begins; a quoted field may carry it over several lines.
      record.line = line;
      record_started = true;
    }
    if (in_quotes) {
      if (c == '"' && at + 1 < text.size() && text[at + 1] == '"') {
        field += '"';
        ++at;
      } else if (c == '"') {
        in_quotes = false;
        after_quotes = true;
      } else {
        if (c == '\n') ++line;
        field += c;
      }
      continue;
    }
    if (c == separator) {
      // A carriage return counts as a line end only with a line feed after it.
      end_field();
    } else if (c == '\n' || (c == '\r' && at + 1 < text.size() && text[at + 1] == '\n')) {
      if (c == '\r') ++at;
      end_record();
      ++line;
    } else if (after_quotes) {
      reading.fault = "line " + std::to_string(line) + ": text after a closing quote";
      return reading;
    } else if (c == '"' && field.empty()) {
      in_quotes = true;
    } else {
      field += c;
    }
  }
  if (in_quotes) {
    reading.fault = "line " + std::to_string(record.line) + ": a quote is never closed";
    return reading;
  }
  // Takes in a last line without a line end. After a final line end no record is started, so no
  // extra one appears.
  if (record_started) end_record();
  return reading;
}

char csv_separator(std::string_view text) {
  const std::string_view first_line = text.substr(0, text.find('\n'));
  // A comma wins even if semicolons are there too; a header of a single column also gets the
  // comma.
  if (first_line.find(',') != std::string_view::npos) return ',';
  if (first_line.find(';') != std::string_view::npos) return ';';
  if (first_line.find('\t') != std::string_view::npos) return '\t';
  return ',';
}

}  // namespace drillkit
