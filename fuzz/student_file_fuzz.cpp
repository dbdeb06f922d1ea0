// The student file: whatever bytes it holds, the teacher's listing (table and CSV) is made,
// and one recorded result keeps the other whole records, adds at most one (over a torn tail,
// if there is one) and stores the student's name and digits in the record it writes.

#include <fuzzer/FuzzedDataProvider.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

#include "drillkit/student_file.h"
#include "drillkit/tutor.h"
#include "fuzz_check.h"
#include "listing_csv.h"
#include "listing_table.h"
#include "score_cells.h"

namespace {

constexpr std::size_t record_size = drillkit::student_record_size;

// One scratch folder for the whole run, removed at its end: each input starts the file afresh.
std::filesystem::path scratch_folder;

const std::filesystem::path& scratch_file() {
  static const std::filesystem::path file = [] {
    std::string pattern = std::filesystem::temp_directory_path() / "fuzz-students-XXXXXX";
    FUZZ_CHECK(::mkdtemp(pattern.data()) != nullptr);
    scratch_folder = pattern;
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(scratch_folder, ignored);
    });
    return scratch_folder / drillkit::student_file_name;
  }();
  return file;
}

std::string read_all(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_all(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
  FUZZ_CHECK(out.flush());
}

void check_listing(const std::filesystem::path& file, std::size_t file_size) {
  std::string error;
  std::ostringstream table, csv;
  std::optional<students::TableWriter> table_writer;
  std::size_t records = 0;
  const bool listed = drillkit::list_students(
      file,
      [&](const drillkit::StudentFileShape& shape) {
        FUZZ_CHECK(shape.records == file_size / record_size);
        FUZZ_CHECK(static_cast<std::size_t>(shape.torn_tail_bytes) == file_size % record_size);
        table_writer.emplace(table, file.string(), shape, false);
        students::write_csv_header(csv);
      },
      [&](const drillkit::StudentEntry& entry) {
        FUZZ_CHECK(static_cast<std::size_t>(entry.record_number) == ++records);
        table_writer->add(entry);
        students::write_csv_row(csv, entry);
      },
      error);
  FUZZ_CHECK(listed);
  FUZZ_CHECK(records == file_size / record_size);
  table_writer->finish();
  FUZZ_CHECK(table.good() && csv.good());
  // The CSV has its header and then one row per record, at least.
  const std::string csv_text = csv.str();
  const auto csv_lines = std::count(csv_text.begin(), csv_text.end(), '\n');
  FUZZ_CHECK(static_cast<std::size_t>(csv_lines) >= records + 1);
}

std::string blank_filled(const std::string& name, std::size_t width) {
  std::string field = name.substr(0, width);
  field.resize(width, ' ');
  return field;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  drillkit::HandOver student;
  student.last_name = input.ConsumeRandomLengthString(drillkit::last_name_width + 2);
  student.first_name = input.ConsumeRandomLengthString(drillkit::first_name_width + 2);
  const drillkit::Tutor tutor = input.PickValueInArray(drillkit::all_tutors);
  const int level = input.ConsumeIntegralInRange(1, students::levels_per_tutor);
  const int tries = input.ConsumeIntegralInRange(0, 99);
  const int right = input.ConsumeIntegralInRange(0, tries);
  const std::string before = input.ConsumeRemainingBytesAsString();

  const std::filesystem::path& file = scratch_file();
  write_all(file, before);
  check_listing(file, before.size());

  drillkit::record_result(file, student, drillkit::program_number(tutor), level, tries, right);
  const std::string after = read_all(file);
  const std::size_t records_before = before.size() / record_size;
  const std::size_t records_after = after.size() / record_size;
  FUZZ_CHECK(records_after >= records_before && records_after <= records_before + 1);
  // A new record goes over a torn tail, so the file then holds whole records only; an update
  // in place leaves a torn tail as it was, since the file is never cut short.
  if (records_after > records_before) {
    FUZZ_CHECK(after.size() % record_size == 0);
  } else {
    FUZZ_CHECK(after.size() == before.size());
    FUZZ_CHECK(after.substr(records_before * record_size) ==
               before.substr(records_before * record_size));
  }

  // At most one record differs, and that one is the student's, all digits in its scores.
  std::size_t changed = 0;
  for (std::size_t i = 0; i < records_after; ++i) {
    const std::string now = after.substr(i * record_size, record_size);
    if (i < records_before && now == before.substr(i * record_size, record_size)) continue;
    ++changed;
    FUZZ_CHECK(now.starts_with(blank_filled(student.last_name, drillkit::last_name_width) +
                               blank_filled(student.first_name, drillkit::first_name_width)));
    const auto scores = now.substr(drillkit::last_name_width + drillkit::first_name_width);
    FUZZ_CHECK(
        std::all_of(scores.begin(), scores.end(), [](char c) { return c >= '0' && c <= '9'; }));
  }
  FUZZ_CHECK(changed <= 1);
  check_listing(file, after.size());
  return 0;
}
