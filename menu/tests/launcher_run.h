#pragma once
// The launcher run inside the test, headless, on keys in the notation, with the class file
// (and a class list) in a scratch folder of the test's own.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "drillkit/default_handover.h"
#include "drillkit/event_log.h"
#include "drillkit/headless_platform.h"
#include "drillkit/key_notation.h"
#include "drillkit/machine.h"
#include "drillkit/screen_text.h"
#include "drillkit_testing/files.h"
#include "drillkit_testing/lesson_rig.h"
#include "drillkit_testing/scratch_folder.h"
#include "launcher.h"

namespace menu_testing {

using drillkit::Tutor;

// A row as the student sees it, trailing blanks removed.
inline std::string shown_row(const drillkit::Screen& screen, int row) {
  std::string text = drillkit::screen_text_row(screen, row);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// A row built from texts at their columns.
inline std::string row_of(std::initializer_list<std::pair<int, std::string>> pieces) {
  std::string row;
  for (const auto& [column, text] : pieces) {
    row.resize(static_cast<std::size_t>(column - 1), ' ');
    row += text;
  }
  return row;
}

using drillkit_testing::student_record;

// Runs the launcher headless on `keys` until it hands over, stops or runs out of keys.
class LauncherRun : public testing::Test {
 protected:
  // "hand to <program>", "stop" or "out of keys".
  std::string run(const std::string& keys) {
    machine_ = std::make_unique<drillkit::Machine>(platform_, drillkit_testing::keys(keys),
                                                   drillkit::EventLog::in_memory());
    menu::LauncherSetup setup;
    setup.student_file = folder_ / "STUDENTS.DAT";
    setup.program_available = [this](std::string_view name) {
      return !missing_.contains(std::string(name));
    };
    setup.save_record = [this](const drillkit::HandOver& saved) {
      if (!save_fault_) saved_.push_back(saved);
      return save_fault_;
    };
    setup.class_list = class_list_;
    setup.login_names = login_names_;
    try {
      menu::Launcher(*machine_, record, std::move(setup)).run();
    } catch (const drillkit::ProgramEnd& end) {
      switch (end.kind) {
        case drillkit::EndKind::stop:
          return "stop";
        case drillkit::EndKind::hand_over:
          return "hand to " + end.argument;
        case drillkit::EndKind::out_of_keys:
          return "out of keys";
        default:
          return "other ending";
      }
    }
    return "returned";
  }

  std::string row(int number) const { return shown_row(machine_->screen(), number); }
  // How many beeps the last run gave.
  long beeps() const {
    const auto& lines = machine_->events().lines();
    return std::count_if(lines.begin(), lines.end(),
                         [](const std::string& line) { return line.ends_with(" beep"); });
  }

  void write_student_file(const std::vector<std::string>& records) {
    std::ofstream out(folder_ / "STUDENTS.DAT", std::ios::binary);
    for (const std::string& r : records) out << r;
  }

  drillkit_testing::ScratchFolder folder_;
  drillkit::HeadlessPlatform platform_;
  std::unique_ptr<drillkit::Machine> machine_;
  drillkit::HandOver record = drillkit::default_handover(Tutor::numline);
  std::set<std::string> missing_;
  std::optional<std::string> save_fault_;            // why saving the record fails; none: it works
  std::vector<drillkit::HandOver> saved_;            // the records saved, in order
  std::optional<drillkit::ClassList> class_list_;    // none: names are typed
  std::optional<drillkit::LoginNames> login_names_;  // names_from_login
};

}  // namespace menu_testing
