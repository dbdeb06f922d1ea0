#pragma once
// Setting up a class in a lab shared by several classes: the class folder that every member of
// the class's Unix group may write into, and the setting that sends the group's members there.

#include <filesystem>
#include <string>
#include <vector>

namespace admin {

struct NewClass {
  std::string name;
  std::string group;
  std::filesystem::path folder;  // absolute
  // Everything happens under this folder instead of /, as when a system image is prepared.
  std::filesystem::path root = "/";
};

// What was done, a line for each step, for the administrator to read; and the fault that
// stopped it, empty when none did (the steps after a fault are not taken).
struct Outcome {
  std::vector<std::string> done;
  std::string fault;
};

// Why the name cannot name a class or a group (a settings section's header holds one word);
// empty when it can.
std::string name_fault(const std::string& name);

// Makes the folder (and its parents) unless it is there, gives it to the group with the
// set-group-ID bit and mode 2770, so that the group's members may write and new files take the
// group, and sets its default ACL so that new files are group-writable whatever a umask says.
// Then sets `class_folder` for the group in the settings file, `settings_file` under the root.
Outcome make_new_class(const NewClass& request, const std::filesystem::path& settings_file);

}  // namespace admin
