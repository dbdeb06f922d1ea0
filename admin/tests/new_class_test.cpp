// Setting up a class in a scratch root: the folder's group, mode and default ACL, what a file
// made there by a student gets, the setting in the settings file, and the program's words.
#include "new_class.h"

#include <fcntl.h>
#include <acl/libacl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/acl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "drillkit/class_folder.h"
#include "drillkit_testing/files.h"
#include "drillkit_testing/program_run.h"
#include "drillkit_testing/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using drillkit_testing::read_file;

// Absolute, as the program passes it; the tests take its relative_path() to find it under their
// scratch root.
const fs::path settings_file = DRILL_SYSCONFDIR "/drilltutors/drilltutors.conf";

// The name is copied out at once, because getgrgid may reuse its storage at the next call. A group
// ID without an entry gives an empty name.
std::string group_name(gid_t id) {
  const group* found = ::getgrgid(id);
  return found == nullptr ? std::string{} : std::string(found->gr_name);
}

std::optional<gid_t> group_id(const std::string& name) {
  const group* found = ::getgrnam(name.c_str());
  if (found == nullptr) return std::nullopt;
  return found->gr_gid;
}

// Gives the entries on one line, parted by commas, so that a test can compare them with a single
// string. "none" stands for an ACL that could not be read.
std::string default_acl_text(const fs::path& folder) {
  std::unique_ptr<void, int (*)(void*)> acl(acl_get_file(folder.c_str(), ACL_TYPE_DEFAULT),
                                            acl_free);
  if (!acl) return "none";
  std::unique_ptr<char, int (*)(void*)> text(
      acl_to_any_text(static_cast<acl_t>(acl.get()), nullptr, ',', 0), acl_free);
  return text ? std::string(text.get()) : "none";
}

// A file made in the folder as the programs make the class file (mode 0666 less the umask),
// under a umask that would keep the group from writing it.
struct stat made_file_in(const fs::path& folder) {
  const fs::path file = folder / "STUDENTS.DAT";
  // The umask belongs to the whole process, so it is put back right after the open. Without a
  // default ACL, 022 would turn 0666 into 0644.
  const mode_t old_mask = ::umask(022);
  // O_EXCL makes the open fail on a file already there, whose old mode would prove nothing.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  ::umask(old_mask);
  // Zeroed, so that after a failed open the mode check fails on 0 instead of reading garbage.
  struct stat status {};
  if (fd >= 0) {
    ::fstat(fd, &status);
    ::close(fd);
  }
  return status;
}

TEST(NewClass, TheFolderTheGroupMayWriteAndTheSettingForTheGroup) {
  // The test's own group always; as root, also a group the test is not in.
  std::vector<std::string> groups{group_name(::getegid())};
  // Only root may give a folder to a group it is not in, and a system need not have "users", so
  // both are checked first.
  if (::geteuid() == 0 && group_id("users")) groups.push_back("users");
  for (const std::string& group : groups) {
    // Each group gets a fresh root, so the second round cannot pass on what the first one left.
    drillkit_testing::ScratchFolder root;
    fs::create_directories(root / settings_file.relative_path().parent_path());
    // The lab's own class_folder is there to show that a group's setting neither replaces nor
    // hides it.
    const std::string lab = "# the lab\nclass_folder = /srv/lab\nhistory_server = host=db\n";
    drillkit_testing::write_file(root / settings_file.relative_path(), lab);
    const admin::NewClass request{"class7a", group, "/srv/drilltutors/class7a", root.path()};

    const admin::Outcome outcome = admin::make_new_class(request, settings_file);
    ASSERT_EQ(outcome.fault, "") << group;
    // One line each for the folder, the ACL and the setting. A failed ACL adds a line too, so the
    // count does not prove it was set; the ACL is read back below.
    EXPECT_EQ(outcome.done.size(), 3u) << group;

    const fs::path folder = root / "srv/drilltutors/class7a";
    struct stat status {};
    // lstat does not follow links, so a link to a folder would fail the next check.
    ASSERT_EQ(::lstat(folder.c_str(), &status), 0);
    EXPECT_TRUE(S_ISDIR(status.st_mode));
    // The mask 07777 keeps the set-group-ID bit in the comparison; 0777 would lose the leading 2
    // of 2770.
    EXPECT_EQ(status.st_mode & 07777, 02770u) << group;
    EXPECT_EQ(status.st_gid, group_id(group)) << group;
    EXPECT_EQ(default_acl_text(folder), "user::rwx,group::rwx,other::---") << group;

    const struct stat file = made_file_in(folder);
    // The default ACL limits the asked 0666 to rw for owner and group and nothing for others,
    // hence 0660; the umask alone would give 0644.
    EXPECT_EQ(file.st_mode & 0777, 0660u) << "the default ACL decides, not the umask";
    EXPECT_EQ(file.st_gid, group_id(group)) << "new files take the folder's group";

    const std::string settings = read_file(root / settings_file.relative_path());
    // The lab's text must still stand unchanged at the top, with the group's part after it.
    EXPECT_TRUE(settings.starts_with(lab)) << settings;
    // Asked for the group, the lookup gives the class's folder, without the scratch root in it;
    // asked for no group, it still gives the lab's.
    EXPECT_EQ(drillkit::setting_value(settings, "class_folder", {group}),
              "/srv/drilltutors/class7a");
    EXPECT_EQ(drillkit::setting_value(settings, "class_folder"), "/srv/lab");

    // Made again, elsewhere: the same section now names the new folder.
    const admin::NewClass moved{"class7a", group, "/srv/elsewhere/7a", root.path()};
    ASSERT_EQ(admin::make_new_class(moved, settings_file).fault, "");
    const std::string again = read_file(root / settings_file.relative_path());
    EXPECT_EQ(drillkit::setting_value(again, "class_folder", {group}), "/srv/elsewhere/7a");
    // The first and the last match at the same place mean that the second run added no second
    // header.
    EXPECT_EQ(again.find("[group " + group + "]"), again.rfind("[group " + group + "]")) << again;
  }
}

// Covers two stops: a missing group, found before any folder is made, and a link in the folder's
// place, found before the settings are written.
TEST(NewClass, FaultsStopBeforeAnythingIsChanged) {
  drillkit_testing::ScratchFolder root;
  const std::string own = group_name(::getegid());

  const admin::Outcome no_group = admin::make_new_class(
      {"class9", "no-such-group-of-this-test", "/srv/class9", root.path()}, settings_file);
  EXPECT_NE(no_group.fault.find("groupadd no-such-group-of-this-test"), std::string::npos)
      << no_group.fault;
  EXPECT_FALSE(fs::exists(root / "srv"));
  EXPECT_FALSE(fs::exists(root / settings_file.relative_path()));

  // A link where the folder should be is not followed: what it leads to keeps its mode.
  fs::create_directories(root / "elsewhere");
  fs::permissions(root / "elsewhere", fs::perms(0755));
  fs::create_directories(root / "srv");
  // Only the last part of the path is a link, which is the part O_NOFOLLOW refuses.
  fs::create_directory_symlink(root / "elsewhere", root / "srv/class9");
  const admin::Outcome link =
      admin::make_new_class({"class9", own, "/srv/class9", root.path()}, settings_file);
  EXPECT_NE(link.fault.find("not a folder"), std::string::npos) << link.fault;
  // Had the link been followed, the mode here would now be 02770.
  EXPECT_EQ(fs::status(root / "elsewhere").permissions(), fs::perms(0755));
  EXPECT_FALSE(fs::exists(root / settings_file.relative_path()));
}

// Runs the built program, so that parsing, exit status and the choice of output stream are tested
// together.
TEST(NewClass, TheProgramSaysWhatItDidAndRefusesBadNames) {
  drillkit_testing::ScratchFolder root;
  const std::string own = group_name(::getegid());
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string says;  // on standard output for status 0, else on standard error
  };
  // The order matters: the first case makes the folder that the second finds there. Status 2 is
  // for a refused command line, 1 for a fault while setting up.
  const Case cases[] = {
      {{"new-class", "class7b", "--group", own, "--root", root.path().string()},
       0,
       "made " + (root / "srv/drilltutors/class7b").string() + " for the group " + own},
      {{"new-class", "class7b", "--group", own, "--root", root.path().string()},
       0,
       "took the existing "},
      {{"new-class", "class 7", "--root", root.path().string()}, 2, "may hold only"},
      {{"new-class", "c", "--group", "-x", "--root", root.path().string()}, 2, "--group"},
      {{"new-class", "c", "--folder", "srv/c", "--root", root.path().string()}, 2, "absolute"},
      {{"new-class", "c", "--group", "no-such-group-of-this-test", "--root", root.path().string()},
       1,
       "groupadd"},
      {{}, 2, "subcommand"},
  };
  for (const Case& c : cases) {
    const auto run =
        drillkit_testing::run_built_program({.program = ADMIN_PROGRAM, .arguments = c.arguments});
    // The class's name marks a failing case; the case without arguments has none to show.
    const std::string shown = c.arguments.empty() ? "(none)" : c.arguments[1];
    EXPECT_EQ(run.status, c.status) << shown << ": " << run.out << run.err;
    const std::string& words = c.status == 0 ? run.out : run.err;
    EXPECT_NE(words.find(c.says), std::string::npos) << shown << ": " << words;
  }
  // Still the folder of the first two cases, so the refused runs after them left the group's
  // setting alone.
  EXPECT_EQ(drillkit::setting_value(read_file(root / settings_file.relative_path()), "class_folder",
                                    {own}),
            "/srv/drilltutors/class7b");
}

}  // namespace
