// The answer history's costs: one line at the end of a problem, and the class report of a
// school year (30 students x 200 days x 10 problems a day).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "class_report.h"
#include "history_fixture.h"
#include "report_html.h"

namespace {

drillkit::HistoryEntry sample_problem() {
  drillkit::HistoryEntry entry;
  entry.last_name = "Lee";
  entry.first_name = "Ann";
  entry.tutor = "timesign";
  entry.option = 3;
  entry.level = 1;
  entry.problem = "-3 X 4 =";
  entry.right_answer = "-12";
  entry.typed = {"12"};
  entry.diagnosis = drillkit::Diagnosis::sign;
  entry.seconds = 4.5;
  return entry;
}

// One problem's line as a lesson writes it: made when the problem is answered, appended,
// locked and synced when the lesson next waits.
void BM_HistoryLineAtTheEndOfAProblem(benchmark::State& state) {
  const auto folder =
      std::filesystem::temp_directory_path() / ("history-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  drillkit::AnswerHistory history{folder / "HISTORY.JSONL", [] {
                                    return drillkit::LocalDay{"2026-03-02", "+01:00"};
                                  }};
  const drillkit::HistoryEntry entry = sample_problem();
  for (auto _ : state) {
    history.add(entry, 36000);
    history.flush();
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_HistoryLineAtTheEndOfAProblem)->Unit(benchmark::kMicrosecond);

// The part of it that is on the path of the lesson: making the line (the write waits for
// the next key wait, after the screen is drawn).
void BM_HistoryLineMade(benchmark::State& state) {
  const drillkit::HistoryEntry entry = sample_problem();
  for (auto _ : state) benchmark::DoNotOptimize(drillkit::history_line(entry));
}
BENCHMARK(BM_HistoryLineMade)->Unit(benchmark::kMicrosecond);

void BM_ClassReportOfASchoolYear(benchmark::State& state) {
  const std::string text = bench::class_history_text(30, 200, 10);
  std::size_t page_bytes = 0;
  for (auto _ : state) {
    const auto reading = drillkit::read_history_text(text);
    std::ostringstream page;
    students::write_report_html(page, students::make_class_report(reading, {}),
                                {"HISTORY.JSONL", "", false, "the benchmark's class", ""});
    page_bytes = page.str().size();
  }
  state.counters["history_MB"] = static_cast<double>(text.size()) / 1e6;
  state.counters["page_MB"] = static_cast<double>(page_bytes) / 1e6;
}
BENCHMARK(BM_ClassReportOfASchoolYear)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same from the file, as `students --report` reads it: one block at a time.
void BM_ClassReportFromTheFile(benchmark::State& state) {
  const auto file = std::filesystem::temp_directory_path() /
                    ("history-report-" + std::to_string(::getpid()) + ".jsonl");
  const std::string text = bench::class_history_text(30, 200, 10);
  drillkit::append_history_lines(file, {text.substr(0, text.size() - 1)});
  for (auto _ : state) {
    std::string error;
    students::ClassReportMaker maker({});
    const auto tally = drillkit::read_history_file(
        file, [&](drillkit::HistoryEntry&& entry) { maker.add(entry); }, error);
    std::ostringstream page;
    students::write_report_html(page, maker.finish(*tally),
                                {file.string(), "", false, "the benchmark's class", ""});
    benchmark::DoNotOptimize(page.str().size());
  }
  std::filesystem::remove(file);
}
BENCHMARK(BM_ClassReportFromTheFile)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
