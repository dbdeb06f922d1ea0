// The launcher's use of the school server's answers, whichever link brings them (the device's
// own calls or the page's): the student's class record written into the class file only where
// the server has a result, the roster kept as the class list, and answers that are no such
// thing given up on with the class folder left as it was.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "drillkit/class_list.h"
#include "drillkit/default_handover.h"
#include "drillkit/student_file.h"
#include "drillkit/utf8_text.h"
#include "drillkit_testing/files.h"
#include "drillkit_testing/scratch_folder.h"
#include "history_store/school_server.h"

namespace {

namespace fs = std::filesystem;
using history_store::ApiReply;

// A link that answers as it is told, and keeps what it was asked and why it was given up on.
class AnsweringLink final : public history_store::LauncherLink {
 public:
  std::optional<ApiReply> roster_reply;
  std::optional<ApiReply> progress_reply;
  std::vector<std::string> requests;
  std::vector<std::string> given_up;

  std::optional<ApiReply> roster() override { return roster_reply; }
  std::optional<ApiReply> progress(const std::string& request) override {
    requests.push_back(request);
    return progress_reply;
  }
  void give_up(const std::string& why) override { given_up.push_back(why); }
};

std::string zeros(std::size_t count) {
  return std::string(count, '0');
}

ApiReply scores_reply(const std::string& scores) {
  return {200, nlohmann::json{{"scores", scores}}.dump()};
}

TEST(ClassRecord, WrittenIntoTheClassFileWhereTheServerHasAResult) {
  // The class file holds numline level 1 (1 try, 1 right) and timesign level 2 (3, 2).
  const std::string held = "0101" + zeros(8) + "0302" + zeros(16);
  const struct {
    const char* name;
    std::optional<ApiReply> reply;
    std::string digits;  // the record's scores in the class file afterwards
    bool given_up;
  } cases[] = {
      {"a newer result for a slot the file holds", scores_reply("0200" + zeros(28)),
       "0200" + zeros(8) + "0302" + zeros(16), false},
      {"a slot only the server has", scores_reply(zeros(16) + "0504" + zeros(12)),
       "0101" + zeros(8) + "0302" + "0504" + zeros(12), false},
      {"no result on the server", scores_reply(zeros(32)), held, false},
      {"no answer", std::nullopt, held, false},
      {"scores that are not 32 digits", scores_reply("0200"), held, true},
      {"a refusal", ApiReply{404, R"({"error": "There is no such class."})"}, held, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    drillkit_testing::ScratchFolder scratch;
    const fs::path file = scratch / "STUDENTS.DAT";
    drillkit::HandOver student = drillkit::default_handover(drillkit::Tutor::numline);
    // Names longer than the record keeps, with letters beyond ASCII.
    student.first_name = drillkit::utf8_to_cp437("Zoé-Christine");
    student.last_name = drillkit::utf8_to_cp437("Müller-Lüdenscheidt");
    ASSERT_EQ(drillkit::record_result(file, student, 1, 1, 1, 1), drillkit::Recorded::written);
    ASSERT_EQ(drillkit::record_result(file, student, 2, 2, 3, 2), drillkit::Recorded::written);

    AnsweringLink link;
    link.progress_reply = c.reply;
    history_store::update_from_class_record(link, file, student);
    const std::string records = drillkit_testing::read_file(file);
    ASSERT_EQ(records.size(), 54u);
    EXPECT_EQ(records.substr(22), c.digits);
    ASSERT_EQ(link.requests.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(link.requests[0]),
              (nlohmann::json{{"last_name", "Müller-Lüdensch"}, {"first_name", "Zoé-Chr"}}));
    EXPECT_EQ(link.given_up.size(), c.given_up ? 1u : 0u);
    if (c.given_up) {
      EXPECT_NE(link.given_up[0].find("the student's progress could not be read"),
                std::string::npos);
    }
  }
}

TEST(ClassRecord, TheRosterKeptAsTheClassListOnlyWhenItIsOne) {
  const nlohmann::json roster = {{"class", {{"id", 3}, {"name", "Class 7A"}}},
                                 {"pins", false},
                                 {"students",
                                  {{{"last_name", "Robinson"},
                                    {"first_name", "Christopher"},
                                    {"record_last_name", "Robinson"},
                                    {"record_first_name", "Christo"}}}}};
  const std::string kept_list =
      "first_name,last_name,record_first_name,record_last_name\r\n"
      "Christopher,Robinson,Christo,Robinson\r\n";
  const std::string teachers_list = "first_name,last_name\r\nAnn,Lee\r\n";
  const struct {
    const char* name;
    std::optional<ApiReply> reply;
    std::string list;  // the file afterwards
    bool given_up;
  } cases[] = {
      {"the class's roster", ApiReply{200, roster.dump()}, kept_list, false},
      {"no answer", std::nullopt, teachers_list, false},
      {"an answer that is no roster", ApiReply{200, R"({"students": 3})"}, teachers_list, true},
      {"a refusal", ApiReply{401, R"({"error": "Unknown device."})"}, teachers_list, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    drillkit_testing::ScratchFolder scratch;
    const fs::path file = drillkit::class_list_in(scratch.path());
    drillkit_testing::write_file(file, teachers_list);
    AnsweringLink link;
    link.roster_reply = c.reply;
    history_store::keep_roster(link, file);
    EXPECT_EQ(drillkit_testing::read_file(file), c.list);
    EXPECT_EQ(link.given_up.size(), c.given_up ? 1u : 0u);
  }
}

}  // namespace
