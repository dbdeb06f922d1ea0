// The answer history's reader and the class report: any bytes as a history file give entries
// and damaged lines that together account for every line; each entry written again reads
// back to the same line; and no text of the history reaches the report's page as markup.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "class_report.h"
#include "drillkit/answer_history.h"
#include "fuzz_check.h"
#include "report_html.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const drillkit::HistoryReading reading = drillkit::read_history_text(text);

  std::size_t lines = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    if (text.substr(start, end - start).find_first_not_of(" \t\r") != std::string_view::npos)
      ++lines;
    start = end + 1;
  }
  FUZZ_CHECK(reading.entries.size() + static_cast<std::size_t>(reading.damaged_lines) == lines);

  for (const drillkit::HistoryEntry& entry : reading.entries) {
    const std::string line = drillkit::history_line(entry);
    const auto again = drillkit::parse_history_line(line);
    FUZZ_CHECK(again.has_value());
    FUZZ_CHECK(drillkit::history_line(*again) == line);
  }

  std::ostringstream page;
  students::write_report_html(page, students::make_class_report(reading, {}),
                              {"HISTORY.JSONL", "", false, "the fuzzed class", ""});
  FUZZ_CHECK(page.str().find("<script") == std::string::npos);
  FUZZ_CHECK(page.str().find("<img") == std::string::npos);
  return 0;
}
