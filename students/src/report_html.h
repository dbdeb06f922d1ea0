#pragma once
// The class report as one self-contained HTML page: no script, nothing loaded from outside,
// a print stylesheet, every text escaped.

#include <ostream>
#include <string>
#include <vector>

#include "class_report.h"

namespace students {

struct ReportPage {
  std::string source;             // where the history came from, for the footer
  std::string period;             // the filter in words, empty for everything
  bool page_per_student = false;  // in print, each student starts a new page
  std::string class_name;         // the class folder or the class, for the title
  std::string made;               // when the report was made: "2026-04-01 10:00"
};

void write_report_html(std::ostream& out, const ClassReport& report, const ReportPage& page);

// The days along a chart's time axis, counted from its first day, for a span of `span` days:
// every day of a short span, else every so many days and the last, at most seven in all.
std::vector<int> date_tick_days(int span);

// The local time now as the page says when it was made: "2026-04-01 10:00".
std::string time_now();

// The filter in words for the page's period: "Student: Ann Lee. From 2026-03-01 to the end.",
// empty for everything.
std::string filter_words(const ReportFilter& filter);

}  // namespace students
