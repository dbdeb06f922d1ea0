#pragma once
// The class report as one self-contained HTML page: no script, nothing loaded from outside,
// a print stylesheet, every text escaped.

#include <ostream>
#include <string>

#include "class_report.h"

namespace students {

struct ReportPage {
  std::string source;             // where the history came from, for the footer
  std::string period;             // the filter in words, empty for everything
  bool page_per_student = false;  // in print, each student starts a new page
};

void write_report_html(std::ostream& out, const ClassReport& report, const ReportPage& page);

// The filter in words for the page's period: "Student: Ann Lee. From 2026-03-01 to the end.",
// empty for everything.
std::string filter_words(const ReportFilter& filter);

// How the report names a kind of mistake: "sign only", "substitution step", ...
std::string mistake_words(drillkit::Diagnosis diagnosis);

}  // namespace students
