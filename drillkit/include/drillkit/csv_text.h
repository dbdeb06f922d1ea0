#pragma once
// Comma-separated values as RFC 4180 writes them, the way spreadsheets read and write them:
// the teacher's listing, and the class list that teachers make in a spreadsheet.

#include <string>
#include <string_view>
#include <vector>

namespace drillkit {

// A text that a spreadsheet would take for a formula (=, +, -, @ first) can get a leading
// apostrophe, so that a name typed at the launcher is never run as one. A file that the
// programs read back themselves keeps its texts exactly instead.
enum class FormulaGuard { apostrophe, none };

// One field, quoted when it needs it (a comma, a quote, a line end, or blanks at either end).
std::string csv_field(std::string_view text, FormulaGuard guard);
// The fields as one line, ended by CR LF.
std::string csv_line(const std::vector<std::string>& fields, FormulaGuard guard);

struct CsvRecord {
  int line = 0;  // the line it starts on, from 1, for messages
  std::vector<std::string> fields;
};
struct CsvReading {
  std::vector<CsvRecord> records;
  std::string fault;  // empty, or why the text stops being CSV: "line 4: ..."
};

// The records of a text: fields separated by `separator`, quoted fields with "" for a quote
// and with separators and line ends inside, LF or CR LF line ends, a UTF-8 byte order mark
// at the start skipped, empty lines skipped. On a fault the records before it are kept.
CsvReading read_csv(std::string_view text, char separator = ',');

// The separator of a file that a spreadsheet wrote: a comma, or the semicolon or tab that
// some languages' spreadsheets use instead, as the first line shows it.
char csv_separator(std::string_view text);

}  // namespace drillkit
