// names_from_login: the launcher takes the names of the student's account. Tested with an
// account of the test's own, made in a private copy of /etc (an overlay in a mount namespace
// of its own), so that neither the machine's accounts nor its settings change.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "drillkit/login_names.h"
#include "drillkit_testing/files.h"
#include "drillkit_testing/program_run.h"
#include "drillkit_testing/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(NamesFromLogin, AFullNameSplitsAtItsLastWord) {
  struct Case {
    const char* full_name;
    drillkit::LoginNames names;
  };
  // The last word becomes the last name and all words before it the first name, with spaces and
  // tabs around them dropped. A single word is a first name alone, and a blank full name falls
  // back on the login name, ann7.
  const Case cases[] = {
      {"Ann Lee", {"Ann", "Lee"}},
      {"Ann Marie Lee", {"Ann Marie", "Lee"}},
      {"  Zoé \t Müller  ", {"Zoé", "Müller"}},
      {"Madonna", {"Madonna", ""}},
      {"", {"ann7", ""}},
      {"   ", {"ann7", ""}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(drillkit::names_from_full_name(c.full_name, "ann7"), c.names) << c.full_name;
}

TEST(NamesFromLogin, OnlyTheSystemsSettingsTurnItOn) {
  // Builds settings for a student in the group class7a. A missing argument leaves that file out
  // altogether, and the flag at the end marks the system's file.
  auto settings = [](std::optional<std::string> user, std::optional<std::string> system) {
    drillkit::UserSettings made{{}, {"class7a"}};
    if (user) made.files.push_back({"user", *user, false});
    if (system) made.files.push_back({"system", *system, true});
    return made;
  };
  // The student's own file says no in each of these cases and must not win. A line under the
  // student's own group counts as well.
  for (const char* on : {"names_from_login = yes", "names_from_login=YES\n",
                         "names_from_login = on", "names_from_login = true", "names_from_login = 1",
                         "[group class7a]\nnames_from_login = yes"})
    EXPECT_TRUE(drillkit::names_from_login_setting(settings("names_from_login = no", on))) << on;
  // The whole value has to match, so yes please does not count, and neither does a section for
  // another group.
  for (const char* off : {"names_from_login = no", "names_from_login =", "# names_from_login = yes",
                          "class_folder = /srv", "names_from_login = yes please",
                          "[group class7b]\nnames_from_login = yes"})
    EXPECT_FALSE(drillkit::names_from_login_setting(settings(std::nullopt, off))) << off;
  EXPECT_FALSE(drillkit::names_from_login_setting(settings("names_from_login = yes", std::nullopt)))
      << "a student's own file cannot turn it on or off";
}

// Why the account test cannot run here; empty when it can.
std::string why_no_account_test() {
  if (::geteuid() != 0) return "needs root, to make an account with useradd";
  // The script lays its overlay over /etc alone, so a build that reads its settings elsewhere
  // would miss the file written there.
  if (std::string_view(DRILL_SYSCONFDIR) != "/etc")
    return "the build reads the system's settings from " DRILL_SYSCONFDIR ", not /etc";
  for (const char* tool : {"/usr/bin/unshare", "/usr/sbin/useradd", "/usr/bin/setpriv"})
    if (::access(tool, X_OK) != 0) return std::string("needs ") + tool;
  return {};
}

TEST(NamesFromLogin, TheLauncherGreetsTheStudentByTheirAccountsName) {
  if (const std::string why = why_no_account_test(); !why.empty()) GTEST_SKIP() << why;
  drillkit_testing::ScratchFolder scratch;
  // The overlay needs upper and work on one file system; class is the launcher's current folder.
  for (const char* folder : {"upper", "work", "class", "user_settings/drilltutors"})
    fs::create_directories(scratch / folder);
  // The launcher runs as the new account, which does not own these folders but must reach them and
  // write screen.txt.
  fs::permissions(scratch / "class", fs::perms::all);
  fs::permissions(scratch.path(), fs::perms::all);
  // The student's own settings cannot turn it off again.
  drillkit_testing::write_file(scratch / "user_settings/drilltutors/drilltutors.conf",
                               "names_from_login = no\n");
  // The script gets the scratch folder as $1 and the launcher as $2. The overlay must be mounted
  // before anything is written, so that the settings and the account land in upper and not in the
  // real /etc. Just the part of the comment before the first comma is the full name. The final
  // exec makes the launcher's exit status that of the script.
  const std::string script = R"(set -e
mount -t overlay overlay -o "lowerdir=/etc,upperdir=$1/upper,workdir=$1/work" /etc
mkdir -p /etc/drilltutors
printf 'names_from_login = yes\n' > /etc/drilltutors/drilltutors.conf
useradd --no-create-home --comment 'Zoé Ann Müller,Room 7,,' drilltutors-test
cd "$1/class"
exec setpriv --reuid=drilltutors-test --regid=drilltutors-test --clear-groups -- "$2" \
  --headless --first-name Bob --last-name Ng --keys "x" --screen-text screen.txt
)";
  // The private mount namespace keeps the overlay out of sight of the rest of the machine, and it
  // goes when the last process in it ends. The sh after the script fills $0, so that the two paths
  // become $1 and $2.
  const drillkit_testing::ProgramOutput run = drillkit_testing::run_built_program(
      {.program = "/usr/bin/unshare",
       .arguments = {"--mount", "--propagation", "private", "--", "/bin/sh", "-c", script, "sh",
                     scratch.path().string(), MENU_PROGRAM},
       .environment = {{"XDG_CONFIG_HOME", (scratch / "user_settings").string()},
                       {"XDG_RUNTIME_DIR", (scratch / "class").string()},
                       {"TMPDIR", (scratch / "class").string()}}});
  // Comes before the status check, because a refused mount also ends the script with a failure.
  if (run.err.find("mount: ") != std::string::npos)
    GTEST_SKIP() << "this machine lets no overlay be mounted: " << run.err;
  ASSERT_EQ(run.status, 3) << run.err;
  const auto screen =
      drillkit_testing::text_lines(drillkit_testing::read_file(scratch / "class/screen.txt"));
  ASSERT_EQ(screen.size(), 25u);
  // Index 8 is row 9, and the row is compared with its trailing blanks.
  EXPECT_EQ(screen[8], "  Student: Zoé Ann Müller               ")
      << "the account's names, not those on the command line";
  // This process is outside the namespace and sees the real /etc.
  EXPECT_FALSE(fs::exists("/etc/drilltutors")) << "the machine's own /etc is left as it was";
}

}  // namespace
