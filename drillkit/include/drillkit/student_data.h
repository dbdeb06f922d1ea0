#pragma once
// A student's data on request: everything a class folder keeps about one student (their
// records in the class file, their lines in the answer history, their place on the class
// list), given out as JSON or removed. The format is in docs/student-data.md.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "drillkit/answer_history.h"
#include "drillkit/class_list.h"
#include "drillkit/student_file.h"
#include "drillkit/student_names.h"

namespace drillkit {

// The student a teacher names (UTF-8), as the record keeps them: the class list's short forms
// for a listed student of these names (whatever their case); else the record that the class
// file has of them, found as the launcher finds a typed name; else the names themselves.
RecordNames requested_student(const std::filesystem::path& class_folder, std::string_view last_name,
                              std::string_view first_name);

// Whether the history's line is the student's: its names, as the record routines compare them.
bool is_students_line(const HistoryEntry& entry, const RecordNames& student);

struct StudentDataCounts {
  std::int64_t records = 0;
  std::int64_t history_lines = 0;
  bool listed = false;
  // History lines that could not be read, so cannot be told to be the student's or not; they
  // stay as they are.
  std::int64_t damaged_lines = 0;
};

// Writes everything kept about the student into `out_file` as one JSON object, readable by its
// owner alone (mode 0600): it holds a child's results. A class file, history or list that is
// not there holds nothing of the student. Nothing, with `error` set, when one cannot be read
// or the file cannot be written.
std::optional<StudentDataCounts> export_student_data(const std::filesystem::path& class_folder,
                                                     const RecordNames& student,
                                                     const std::filesystem::path& out_file,
                                                     std::string& error);

// The same export of data that is kept elsewhere (the school server keeps a class in its
// store): the class list, the student's records and their history lines, as one JSON text.
std::string student_data_text(std::string_view class_folder, const RecordNames& student,
                              const ClassList& list, const std::vector<StudentEntry>& records,
                              const std::vector<HistoryEntry>& history);

// Removes the student's records from the class file, their lines from the history and their
// entry from the class list. The class file and the history are only appended to otherwise, so
// each is rewritten under its write lock into a new file, which replaces it whole: a crash
// leaves the old file or the new one, and a tutor recording meanwhile waits for the lock and
// then writes into the new one. Nothing, with `error` set, when a file cannot be changed (those
// before it are changed already; running it again finishes the rest).
std::optional<StudentDataCounts> delete_student_data(const std::filesystem::path& class_folder,
                                                     const RecordNames& student,
                                                     std::string& error);

}  // namespace drillkit
