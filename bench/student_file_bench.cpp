// How long recording one result takes in a class file of 100,000 students, the student's
// record being the last one (the whole file is searched).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "drillkit/handover.h"
#include "drillkit/student_file.h"

namespace {

constexpr int student_count = 100'000;

// A class file of `count` records with distinct last names; returns its path.
std::filesystem::path make_class_file(int count) {
  const auto file = std::filesystem::temp_directory_path() /
                    ("student_file_bench_" + std::to_string(::getpid()) + ".dat");
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  const std::string first_name = "Ann    ";
  const std::string scores(32, '0');
  for (int i = 0; i < count; ++i) {
    char last_name[drillkit::last_name_width + 1];
    std::snprintf(last_name, sizeof last_name, "Student%-8d", i);
    out << last_name << first_name << scores;
  }
  return file;
}

void BM_RecordResultForTheLastOf100000Students(benchmark::State& state) {
  const auto file = make_class_file(student_count);
  drillkit::HandOver record;
  record.first_name = "Ann";
  record.last_name = "Student" + std::to_string(student_count - 1);
  for (auto _ : state) drillkit::record_result(file, record, 2, 1, 10, 7);
  // The student must have been found, not appended again and again.
  const auto expected_bytes = std::uintmax_t{student_count} * drillkit::student_record_size;
  if (std::filesystem::file_size(file) != expected_bytes) state.SkipWithError("record appended");
  std::filesystem::remove(file);
}
BENCHMARK(BM_RecordResultForTheLastOf100000Students)->Unit(benchmark::kMillisecond);

}  // namespace
