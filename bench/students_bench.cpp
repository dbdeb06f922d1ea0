// The teacher's program on files of the largest sizes: `students` and `students --csv` on a
// class file of the most records one may hold (1,000,000), `students` on a planted sparse class
// file of 1 GiB (refused), and `students --report` on two histories of 1 GiB: one class of 30
// whose school year comes again and again, and school years each of 30 other students (the
// report keeps something of every student, so it grows with their number). For each, the wall
// time and the peak memory (the largest resident set) of RUNS runs: median, lowest, highest.
//   students_bench STUDENTS_PROGRAM [FOLDER] [RUNS]
// The files (about 2.1 GiB) are made in FOLDER (default: TMPDIR, /tmp) and removed at the end.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "drillkit/student_file.h"
#include "history_fixture.h"

namespace {

namespace fs = std::filesystem;

constexpr std::uintmax_t gibibyte = std::uintmax_t{1} << 30;

struct Run {
  double wall_s = 0;
  double peak_mib = 0;
  int status = -1;
};

// Runs the program with the arguments in `folder`, its output thrown away.
Run run_once(const fs::path& program, const std::vector<std::string>& arguments,
             const fs::path& folder) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = ::fork();
  if (child == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
    if (::chdir(folder.c_str()) != 0) ::_exit(126);
    std::vector<std::string> words{program.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  Run run;
  int status = 0;
  rusage usage{};
  if (child < 0 || ::wait4(child, &status, 0, &usage) != child) return run;
  run.wall_s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.peak_mib = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::string spread(std::vector<double> values, const char* format) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  char text[128];
  std::snprintf(text, sizeof text, format, median, values.front(), values.back());
  return text;
}

void measure(const char* what, const fs::path& program, const std::vector<std::string>& arguments,
             const fs::path& folder, int runs, int wanted_status) {
  std::vector<double> wall, peak;
  for (int i = 0; i < runs; ++i) {
    const Run run = run_once(program, arguments, folder);
    if (run.status != wanted_status) {
      std::printf("%s: exit status %d, not %d\n", what, run.status, wanted_status);
      return;
    }
    wall.push_back(run.wall_s);
    peak.push_back(run.peak_mib);
  }
  std::printf("%-58s wall %s, peak memory %s\n", what,
              spread(wall, "%.2f s (%.2f to %.2f)").c_str(),
              spread(peak, "%.1f MiB (%.1f to %.1f)").c_str());
}

// The largest class file a class may have, each record a student of its own.
void make_full_class_file(const fs::path& file) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  const std::string scores =
      "0504100803020000"
      "0000000009070000";
  for (std::size_t i = 0; i < drillkit::student_record_limit; ++i) {
    char names[drillkit::last_name_width + drillkit::first_name_width + 1];
    std::snprintf(names, sizeof names, "Student%-8zuKim    ", i);
    out << names << scores;
  }
}

// A history of at least `bytes` made of school years of a class of 30: the same year again and
// again, or with `other_students_each_year` each year's students named apart from the others.
std::uintmax_t make_history(const fs::path& file, std::uintmax_t bytes,
                            bool other_students_each_year) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  std::uintmax_t written = 0;
  std::string year;
  for (int number = 0; written < bytes; ++number) {
    if (year.empty() || other_students_each_year)
      year = bench::class_history_text(30, 336, 10, "Y" + std::to_string(number) + "Student");
    out << year;
    written += year.size();
  }
  return written;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: students_bench STUDENTS_PROGRAM [FOLDER] [RUNS]\n");
    return 2;
  }
  const fs::path program = fs::absolute(argv[1]);
  const fs::path base = argc > 2 ? fs::path(argv[2]) : fs::temp_directory_path();
  const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 3;
  const fs::path folder = base / ("students_bench_" + std::to_string(::getpid()));
  fs::create_directories(folder / "sparse");

  make_full_class_file(folder / "STUDENTS.DAT");
  std::ofstream(folder / "sparse" / "STUDENTS.DAT").close();
  fs::resize_file(folder / "sparse" / "STUDENTS.DAT", gibibyte);
  fs::create_directories(folder / "years");
  const std::uintmax_t history_bytes = make_history(folder / "HISTORY.JSONL", gibibyte, false);
  const std::uintmax_t years_bytes =
      make_history(folder / "years" / "HISTORY.JSONL", gibibyte, true);

  measure("students, 1,000,000 records (51.5 MiB)", program, {"STUDENTS.DAT"}, folder, runs, 0);
  measure("students --csv, 1,000,000 records", program, {"--csv", "STUDENTS.DAT"}, folder, runs, 0);
  measure("students, a sparse class file of 1 GiB (refused)", program, {"sparse/STUDENTS.DAT"},
          folder, runs, 1);
  char report[96];
  std::snprintf(report, sizeof report, "students --report, %.2f GiB, the same 30 students",
                static_cast<double>(history_bytes) / static_cast<double>(gibibyte));
  measure(report, program, {"--class-folder", ".", "--report", "report.html"}, folder, runs, 0);
  std::snprintf(report, sizeof report, "students --report, %.2f GiB, 30 other students a year",
                static_cast<double>(years_bytes) / static_cast<double>(gibibyte));
  measure(report, program, {"--class-folder", "years", "--report", "report.html"}, folder, runs, 0);
  fs::remove_all(folder);
  return 0;
}
