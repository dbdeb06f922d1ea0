#pragma once
// A student's data on request (drillkit/student_data.h): `--export-student LAST FIRST FILE`
// writes everything kept about one student as JSON, `--delete-student LAST FIRST` removes it.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace students {

struct StudentDataRequest {
  std::vector<std::string> export_student;  // LAST FIRST FILE
  std::vector<std::string> delete_student;  // LAST FIRST
};

// Carries out the request on the class folder: the exit status, or nothing when the request
// asks for nothing. What was written or removed is said in one line on stderr, a fault as
// well.
std::optional<int> run_student_data_request(const StudentDataRequest& request,
                                            const std::filesystem::path& class_folder);

}  // namespace students
