#pragma once
// What a teacher downloads of a class, made from the store's rows by the same code as the
// `students` program's: the class record as a STUDENTS.DAT, the class table and its CSV, the
// class report.

#include <string>
#include <vector>

#include "class_report.h"
#include "store.h"

namespace school_server {

// One student's record as the class file keeps it.
std::string student_record_text(const StudentRecord& student);
// The class record as the bytes of a class file, one record per student.
std::string class_file_bytes(const std::vector<StudentRecord>& students);
// The 32 score digits of one student's slots.
std::string score_digits(const ScoreSlots& slots);
// The class table as `students` prints it (no colour), or its CSV.
enum class TableForm { text, csv };
std::string class_table(const std::string& class_name, const std::vector<StudentRecord>& students,
                        TableForm form);
// The class report page from the class's lines.
std::string class_report_page(const std::string& class_name, const std::vector<std::string>& lines,
                              const students::ReportFilter& filter);

}  // namespace school_server
