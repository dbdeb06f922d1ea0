// How long recording one result takes in a class file of 100,000 students (or STUDENTS),
// the student's record being the last one (the whole file is searched): the minimum, median
// and maximum wall time of 30 runs, after one run that brings the file into the page cache.
//   student_file_bench [FOLDER [STUDENTS]]    the class file is made in FOLDER (default:
//                                             TMPDIR, /tmp); STUDENTS up to 1,000,000, the
//                                             most a class file may hold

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

#include "drillkit/handover.h"
#include "drillkit/student_file.h"

namespace {

constexpr int default_student_count = 100'000;
constexpr int runs = 30;

// A class file of `count` records with distinct last names.
void make_class_file(const std::filesystem::path& file, long count) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  const std::string first_name = "Ann    ";
  const std::string scores(32, '0');
  for (long i = 0; i < count; ++i) {
    char last_name[drillkit::last_name_width + 1];
    std::snprintf(last_name, sizeof last_name, "Student%-8ld", i);
    out << last_name << first_name << scores;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path folder =
      argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::temp_directory_path();
  const long student_count = argc > 2 ? std::atol(argv[2]) : default_student_count;
  if (student_count < 1 ||
      static_cast<std::size_t>(student_count) > drillkit::student_record_limit) {
    std::fprintf(stderr, "student_file_bench: STUDENTS is 1 to %zu\n",
                 drillkit::student_record_limit);
    return 2;
  }
  const auto file = folder / ("student_file_bench_" + std::to_string(::getpid()) + ".dat");
  make_class_file(file, student_count);
  drillkit::HandOver record;
  record.first_name = "Ann";
  record.last_name = "Student" + std::to_string(student_count - 1);

  std::vector<double> ms;
  for (int run = 0; run <= runs; ++run) {
    const auto start = std::chrono::steady_clock::now();
    const drillkit::Recorded recorded = drillkit::record_result(file, record, 2, 1, 10, run % 10);
    const double took_ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (recorded != drillkit::Recorded::written) {
      std::fprintf(stderr, "student_file_bench: the result was not written\n");
      return 1;
    }
    if (run > 0) ms.push_back(took_ms);
  }
  // The student must have been found, not appended again and again.
  const auto expected_bytes =
      static_cast<std::uintmax_t>(student_count) * drillkit::student_record_size;
  const bool found = std::filesystem::file_size(file) == expected_bytes;
  std::filesystem::remove(file);
  if (!found) {
    std::fprintf(stderr, "student_file_bench: the record was appended\n");
    return 1;
  }
  std::sort(ms.begin(), ms.end());
  std::printf(
      "record_result, %ld students, the last one: min %.3f ms, median %.3f ms, max %.3f ms "
      "(%d runs, %s)\n",
      student_count, ms.front(), (ms[runs / 2 - 1] + ms[runs / 2]) / 2, ms.back(), runs,
      folder.c_str());
  return 0;
}
