// How long recording one result takes in a class file of 100,000 students (or STUDENTS),
// the student's record being the last one (the whole file is searched): the minimum, median
// and maximum wall time of 30 runs, after one run that brings the file into the page cache.
// Then the same of the part no search can shorten: the record written again in place and made
// durable with fdatasync, which costs what the file system and the disk under FOLDER take.
//   student_file_bench [FOLDER [STUDENTS]]    the class file is made in FOLDER (default:
//                                             TMPDIR, /tmp); STUDENTS up to 1,000,000, the
//                                             most a class file may hold

#include <fcntl.h>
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
    // "Student" and the number blank-filled to the field: room for any number, so that the
    // compiler sees no truncation, and the field's width written.
    char last_name[32];
    std::snprintf(last_name, sizeof last_name, "Student%-8ld", i);
    out.write(last_name, drillkit::last_name_width);
    out << first_name << scores;
  }
}

// Prints "WHAT: min A ms, median B ms, max C ms (N runs, FOLDER)" of the times.
void print_spread(const char* what, std::vector<double> ms, const std::filesystem::path& folder) {
  std::sort(ms.begin(), ms.end());
  const std::size_t middle = ms.size() / 2;
  std::printf("%s: min %.3f ms, median %.3f ms, max %.3f ms (%zu runs, %s)\n", what, ms.front(),
              (ms[middle - 1] + ms[middle]) / 2, ms.back(), ms.size(), folder.c_str());
}

// The times of writing the last record again in place and syncing it, `runs` times.
bool time_sync_alone(const std::filesystem::path& file, std::vector<double>& ms) {
  const int fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return false;
  char record[drillkit::student_record_size];
  const auto last = static_cast<off_t>(std::filesystem::file_size(file) - sizeof record);
  bool done = ::pread(fd, record, sizeof record, last) == static_cast<ssize_t>(sizeof record);
  for (int run = 0; done && run < runs; ++run) {
    const auto start = std::chrono::steady_clock::now();
    done = ::pwrite(fd, record, sizeof record, last) == static_cast<ssize_t>(sizeof record) &&
           ::fdatasync(fd) == 0;
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                     .count());
  }
  return ::close(fd) == 0 && done;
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
  std::vector<double> sync_ms;
  const bool synced = found && time_sync_alone(file, sync_ms);
  std::filesystem::remove(file);
  if (!found) {
    std::fprintf(stderr, "student_file_bench: the record was appended\n");
    return 1;
  }
  if (!synced) {
    std::perror("student_file_bench: the record could not be written and synced again");
    return 1;
  }
  const std::string what =
      "record_result, " + std::to_string(student_count) + " students, the last one";
  print_spread(what.c_str(), ms, folder);
  print_spread("the record written in place and fdatasync alone", sync_ms, folder);
  return 0;
}
