// The checks of what devices and teachers send: each bad body is refused with a sentence that
// says what is wrong, before anything is stored.

#include "request_checks.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace school_server {
namespace {

using nlohmann::json;

// A "problem" line that every check takes as it stands. The cases below change one thing in a copy
// of it, so a refusal can only come from that change.
json good_line() {
  return json::parse(
      R"({"answer":"48","diagnosis":"sign_and_size","finished":true,"first_name":"Ann",
    "hint":false,"id":"88bb55816aa6aa7f650e2b240ee267a6","kind":"problem","last_name":"Lee","level":1,
    "option":3,"problem":"-6 X -8 =","replay":false,"right":false,"seconds":3.5,
    "time":"2026-03-02T10:00:01.500+00:00","tutor":"timesign","typed":["-12"],"v":1})");
}

std::string body_with(const std::function<void(json&)>& change) {
  json line = good_line();
  change(line);
  return json{{"lines", json::array({good_line(), line})}}.dump();
}

TEST(LineChecks, EachFaultIsNamedWithTheLinesIndex) {
  struct Case {
    const char* name;
    std::string body;
    const char* error;  // a part of the message; empty: taken
  };
  // The default limits; the long-line case below counts on their line limit being 8192 bytes,
  // which its 9000 letters exceed.
  const Limits limits;
  // Each expected text is only a part of the message, found with find(), so the rest of a sentence
  // can change freely. Faults of the whole body carry no index, while a fault in an entry is named
  // with its place, counted from 0.
  const std::vector<Case> cases = {
      {"a good batch", body_with([](json&) {}), ""},
      {"not JSON", "{\"lines\": [", "not JSON"},
      {"broken UTF-8", std::string("{\"lines\": [\"\xff\"]}"), "not JSON"},
      {"no array", R"({"lines": {}})", "\"lines\" is not an array"},
      {"not an object", R"({"lines": [7]})", "line 0: not a JSON object"},
      {"a field missing", body_with([](json& l) { l.erase("typed"); }),
       "line 1: not a history line"},
      {"another version", body_with([](json& l) { l["v"] = 2; }), "line 1: not a history line"},
      {"an id in capitals",
       body_with([](json& l) { l["id"] = "88BB55816AA6AA7F650E2B240EE267A6"; }), "line 1: the id"},
      {"a short id", body_with([](json& l) { l["id"] = "88bb"; }), "line 1: the id"},
      {"a control character in a name", body_with([](json& l) { l["last_name"] = "Lee\u0007"; }),
       "line 1: a name"},
      {"a time that is no date", body_with([](json& l) { l["time"] = "yesterday"; }),
       "line 1: the time"},
      {"month 13", body_with([](json& l) { l["time"] = "2026-13-02T10:00:01.500+00:00"; }),
       "line 1: the time"},
      {"an unknown tutor", body_with([](json& l) { l["tutor"] = "chess"; }), "line 1: no tutor"},
      {"level 3", body_with([](json& l) { l["level"] = 3; }), "line 1: the level"},
      {"option 0", body_with([](json& l) { l["option"] = 0; }), "line 1: the option"},
      {"a level beyond int", body_with([](json& l) { l["level"] = 1e40; }),
       "line 1: not a history line"},
      {"a long line", body_with([](json& l) { l["problem"] = std::string(9000, 'x'); }),
       "line 1: longer than 8192 bytes"},
      {"a run below zero", body_with([](json& l) {
         // A run has other fields than a problem (tries, right, scored), so the whole object is
         // replaced and not just one field. Only its right of -1.0 is out of range, and the
         // message files that under the tries.
         l = json::parse(
             R"({"first_name":"Ann","id":"0c26b256ca6f1ca8c6035deaec21e254","kind":"run",
           "last_name":"Lee","level":1,"option":3,"right":-1.0,"scored":true,
           "time":"2000-01-01T10:00:02.000+00:00","tries":3,"tutor":"numline","v":1})");
       }),
       "line 1: the tries"},
  };
  for (const Case& test_case : cases) {
    const auto checked = checked_lines(test_case.body, limits);
    // An empty text means the body must be taken. The loop has to move on here, because find("")
    // succeeds in any string and would prove nothing below.
    if (*test_case.error == '\0') {
      EXPECT_TRUE(checked.value) << test_case.name << ": " << checked.error;
      continue;
    }
    EXPECT_FALSE(checked.value) << test_case.name;
    EXPECT_NE(checked.error.find(test_case.error), std::string::npos)
        << test_case.name << ": " << checked.error;
  }
}

TEST(LineChecks, ABatchOverTheLimitIsRefused) {
  Limits limits;
  // Three lines against a limit of two. Each line is good by itself, so the count is what must be
  // refused.
  limits.batch_items = 2;
  json lines = json::array({good_line(), good_line(), good_line()});
  const auto checked = checked_lines(json{{"lines", lines}}.dump(), limits);
  EXPECT_FALSE(checked.value);
  EXPECT_NE(checked.error.find("more than 2"), std::string::npos);
}

TEST(LineChecks, AScoredRunGivesTheClassRecordItsSlot) {
  const std::string body =
      R"({"lines": [{"first_name":"Annabelle","id":"0c26b256ca6f1ca8c6035deaec21e254",
    "kind":"run","last_name":"Montgomery-Smithson","level":2,"option":4,"right":7.0,"scored":true,
    "time":"2000-01-01T10:00:02.000+00:00","tries":9,"tutor":"balance","v":1}]})";
  const auto checked = checked_lines(body, Limits{});
  ASSERT_TRUE(checked.value) << checked.error;
  const LineToStore& line = checked.value->at(0);
  // Names are cut to the class record's widths: "Montgomery-Smithson" keeps 15 characters and
  // "Annabelle" keeps 7. StudentName takes the last name first.
  EXPECT_EQ(line.student, (StudentName{"Montgomery-Smit", "Annabel"}));
  ASSERT_TRUE(line.scored_run);
  // The line's option becomes the record's program number, and the JSON number 7.0 arrives as the
  // whole number 7.
  EXPECT_EQ(line.scored_run->program, 4);
  EXPECT_EQ(line.scored_run->level, 2);
  EXPECT_EQ(line.scored_run->tries, 9);
  EXPECT_EQ(line.scored_run->right, 7);
  // The text to store still holds the full names; only the student key is cut. Both sides are
  // parsed first, so spacing and field order do not matter.
  EXPECT_EQ(json::parse(line.text), json::parse(body)["lines"][0]);
}

TEST(RecordNames, AreTheClassFilesFields) {
  EXPECT_EQ(record_names("Lee", "Ann"), (StudentName{"Lee", "Ann"}));
  EXPECT_EQ(record_names("Lee  ", "Ann "), (StudentName{"Lee", "Ann"})) << "trailing blanks go";
  // The widths count characters, not UTF-8 bytes: "Öztürk-Schneide" is 15 characters but 17 bytes,
  // and "Jürgen!" is 7 characters but 8 bytes. Cutting by bytes would lose letters or split one.
  EXPECT_EQ(record_names("Öztürk-Schneider", "Jürgen!!"),
            (StudentName{"Öztürk-Schneide", "Jürgen!"}));
  EXPECT_EQ(record_names("Łukasz", "Zoë"), (StudentName{"Lukasz", "Zoë"}))
      << "a letter code page 437 lacks is its nearest letter, as the desktop stores it";
}

TEST(RecordChecks, ScoresAreThirtyTwoDigits) {
  // Builds a body with one record. The default id is valid, so a test that passes only scores
  // tests only the scores.
  const auto body = [](const std::string& scores,
                       const std::string& id = "0123456789abcdef0123456789abcdef") {
    return json{
        {"records",
         json::array(
             {{{"id", id}, {"last_name", "Lee"}, {"first_name", "Ann"}, {"scores", scores}}})}}
        .dump();
  };
  EXPECT_TRUE(checked_records(body(std::string(32, '0')), Limits{}).value);
  // One digit short; the next case has the right length but ends in a letter, so length and
  // content are each tested alone.
  EXPECT_FALSE(checked_records(body(std::string(31, '0')), Limits{}).value);
  EXPECT_FALSE(checked_records(body(std::string(31, '0') + "x"), Limits{}).value);
  // Good scores with a bad id, so the refusal comes from the id.
  EXPECT_FALSE(checked_records(body(std::string(32, '0'), "no id"), Limits{}).value);
  // Several fields are missing here; the message names the record's index and last_name.
  EXPECT_NE(
      checked_records(R"({"records": [{"id": "0123456789abcdef0123456789abcdef"}]})", Limits{})
          .error.find("record 0: \"last_name\" is missing"),
      std::string::npos);
}

TEST(OtherChecks, JoinLoginClassNameAndRoster) {
  // The typed code is brought to one form: capitals, without the hyphen.
  EXPECT_EQ(checked_join(R"({"class_code": "k7q-4mzp"})").value->class_code, "K7Q4MZP");
  EXPECT_EQ(checked_join(R"({"class_code": "no"})").value->class_code, "")
      << "no class has it: a 404";
  // The class code is good, so it is the device name of 65 characters that is refused.
  EXPECT_FALSE(
      checked_join(R"({"class_code": "K7Q-4MZP", "device_name": ")" + std::string(65, 'x') + "\"}")
          .value);
  EXPECT_FALSE(checked_login(R"({"name": "ann"})").value);
  EXPECT_EQ(checked_login(R"({"name": "ann", "password": "x"})").value->password, "x");
  // A name of blanks alone counts as no name.
  EXPECT_FALSE(checked_class_name(R"({"name": "  "})").value);
  // PINs on and a student without one yet: taken (the launcher sends them to the teacher).
  const auto no_pin_yet = checked_roster(
      R"({"pins": true, "students": [{"last_name": "Lee", "first_name": "Ann"}]})", Limits{});
  ASSERT_TRUE(no_pin_yet.roster.value) << no_pin_yet.roster.error;
  // The missing PIN stays an empty optional, so later code can tell "none yet" from a stored hash.
  EXPECT_FALSE(no_pin_yet.roster.value->students[0].pin_hash);
  const auto hashed =
      checked_roster(R"({"pins": true, "students": [{"last_name": "Lee", "first_name": "Ann",
      "pin_hash": "pbkdf2-sha256$100000$c2FsdHNhbHQ=$aGFzaGhhc2hoYXNoaGFzaA=="}]})",
                     Limits{});
  EXPECT_TRUE(hashed.roster.value) << hashed.roster.error;
  // A bare PIN in place of its hash is refused even though this body does not turn PINs on.
  const auto not_a_hash = checked_roster(
      R"({"students": [{"last_name": "Lee", "first_name": "Ann", "pin_hash": "1234"}]})", Limits{});
  EXPECT_FALSE(not_a_hash.roster.value);
  // The clash flag stays false for a malformed roster; it is set for two students with the same
  // name, as in the next case, so a caller can answer the two differently.
  EXPECT_FALSE(not_a_hash.clash);
  const auto clash = checked_roster(R"({"students": [{"last_name": "Lee", "first_name": "Ann"},
      {"last_name": "LEE", "first_name": "ann"}]})",
                                    Limits{});
  EXPECT_TRUE(clash.clash) << "case does not tell two students apart";
  EXPECT_NE(clash.roster.error.find("student 1:"), std::string::npos) << clash.roster.error;
}

}  // namespace
}  // namespace school_server
