// The school server's settings: which addresses a device may send its token and answers to,
// where each setting comes from, and class codes as the server compares them.

#include "drillkit/school_server_setting.h"

#include <gtest/gtest.h>

namespace {

using drillkit::school_server_address_fault;

TEST(SchoolServerAddress, HttpsAnywherePlainHttpOnlyToThisMachine) {
  const struct {
    const char* address;
    const char* says;  // "" when the address is taken
  } cases[] = {
      {"https://tutors.school.example/", ""},
      {"HTTPS://Tutors.School.Example:8443", ""},
      {"http://127.0.0.1:8080/", ""},
      {"http://127.12.0.9/", ""},
      {"http://localhost/", ""},
      {"http://[::1]:8000/", ""},
      {"http://tutors.school.example/", "must use https://"},
      {"http://10.0.0.5/", "must use https://"},
      {"http://127.0.0.1.example.org/", "must use https://"},
      {"http://127.0.0.1@tutors.school.example/", "must use https://"},
      {"http://127.0.0.256/", "must use https://"},
      {"ftp://tutors.school.example/", "must be an https:// address"},
      {"https:///api", "names no host"},
      {"tutors.school.example", "must be an address"},
      {"host=db.school.example dbname=drilltutors user=tutors", "database connection string"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    const std::string fault = school_server_address_fault(c.address);
    // An empty phrase demands no fault at all; any other need only occur somewhere in the message,
    // so the wording around it may change.
    if (c.says[0] == '\0') {
      EXPECT_EQ(fault, "");
    } else {
      EXPECT_NE(fault.find(c.says), std::string::npos) << fault;
    }
  }
}

// Each setting is looked up by itself, so one result can mix sources: in the first case the CA
// file comes from the system's file although the options give the rest.
TEST(SchoolServerSetting, EachSettingFromTheOptionThenTheUsersThenTheSystemsFile) {
  const drillkit::SettingsFile user{"user", "history_server = https://user.example/\n"};
  const drillkit::SettingsFile system{
      "system",
      "# the lab\nhistory_server=https://school.example/\nclass_code = K7Q-4MZP\n"
      "history_server_ca = /etc/drilltutors/ca.pem\n"};
  const struct {
    const char* name;
    drillkit::SchoolServerOptions options;
    std::vector<drillkit::SettingsFile> files;
    drillkit::SchoolServerSetting expected;
  } cases[] = {
      {"options first", {"https://given.example/", "ABC-2345"}, {user, system},
       {"https://given.example/", "ABC-2345", "/etc/drilltutors/ca.pem"}},
      {"the user's file, then the system's for what it lacks", {}, {user, system},
       {"https://user.example/", "K7Q-4MZP", "/etc/drilltutors/ca.pem"}},
      {"the system's file alone", {}, {system},
       {"https://school.example/", "K7Q-4MZP", "/etc/drilltutors/ca.pem"}},
      {"none", {}, {}, {"", "", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The order of the files is their precedence: an earlier file wins.
    const auto setting = drillkit::school_server_setting(c.options, {c.files, {}});
    EXPECT_EQ(setting.address, c.expected.address);
    // The dash is still there, because the code is kept as written and normalized_class_code is a
    // separate step.
    EXPECT_EQ(setting.class_code, c.expected.class_code);
    EXPECT_EQ(setting.ca_file, c.expected.ca_file);
  }
}

TEST(SchoolServerSetting, AClassCodeIsComparedWithoutItsDashBlanksAndCase) {
  EXPECT_EQ(drillkit::normalized_class_code("K7Q-4MZP"), "K7Q4MZP");
  EXPECT_EQ(drillkit::normalized_class_code(" k7q 4mzp "), "K7Q4MZP");
  EXPECT_EQ(drillkit::normalized_class_code(""), "");
}

}  // namespace
