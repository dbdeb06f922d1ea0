// Where the class file lives: the settings' order, the settings file's lines, unusable folders.
#include "drillkit/class_folder.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "drillkit_testing/environment_setting.h"
#include "drillkit_testing/files.h"
#include "drillkit_testing/scratch_folder.h"

namespace drillkit {
namespace {

// The sources with a user's and a system's settings text; nullopt: no such file.
ClassFolderSources sources(std::optional<std::string> option,
                           std::optional<std::string> environment, std::optional<std::string> user,
                           std::optional<std::string> system,
                           std::vector<std::string> groups = {}) {
  // The braces follow the order of the members: the option, the variable, then the settings, which
  // start with no files and the given groups.
  ClassFolderSources made{std::move(option), std::move(environment), {{}, std::move(groups)}};
  // The user's file goes in before the system's, since a file earlier in the list is asked first.
  // The names "user" and "system" given here come back in ClassFolder::source, where the tests
  // below compare them. A nullopt adds no entry at all.
  if (user) made.settings.files.push_back({"user", *user});
  if (system) made.settings.files.push_back({"system", *system});
  return made;
}

// Each case from the first to the fourth takes away the strongest source of the one before, so the
// next in line has to show through: option, variable, user's file, system's file.
TEST(ClassFolder, FirstSourceThatSetsAFolderWins) {
  const std::string user = "class_folder = /from/user\n";
  const std::string system = "class_folder = /from/system\n";
  // A file that exists but sets no folder: one line has another key, the other is a comment. With
  // it as the user's file the search must go on to the system's.
  const std::string other_keys = "history_server = h:1\n# class_folder = /commented\n";
  struct Case {
    const char* name;
    ClassFolderSources sources;
    const char* folder;
  };
  // An argument of {} becomes nullopt, while "" is a string that is present and empty. The sixth
  // case needs the difference: both "" values are there, yet the search passes them and ends at
  // /from/system.
  const Case cases[] = {
      {"option over everything", sources("/opt", "/env", user, system), "/opt"},
      {"environment over the files", sources({}, "/env", user, system), "/env"},
      {"user file over system file", sources({}, {}, user, system), "/from/user"},
      {"system file alone", sources({}, {}, {}, system), "/from/system"},
      {"user file without the key", sources({}, {}, other_keys, system), "/from/system"},
      {"empty option and variable count as unset", sources("", "", {}, system), "/from/system"},
      {"nothing set: the current folder", sources({}, {}, {}, {}), ""},
      {"only other keys: the current folder", sources({}, {}, other_keys, other_keys), ""},
  };
  for (const Case& c : cases) {
    const ClassFolder found = resolve_class_folder(c.sources);
    EXPECT_EQ(found.folder, std::filesystem::path(c.folder)) << c.name;
    // Even when nothing is set and the folder is empty, the source has a text, so a message can
    // say where the folder came from.
    EXPECT_FALSE(found.source.empty()) << c.name;
  }
}

// A lab shared by several classes: each class's group section names its own folder.
TEST(ClassFolder, AGroupSectionOfTheUsersGroupWins) {
  // The general line has to stand before the first header, because a line after a header belongs
  // to that section. The comment inside class7b's section must not hide the setting below it.
  const std::string lab =
      "class_folder = /srv/lab\n"
      "[group class7a]\n"
      "class_folder = /srv/7a\n"
      "[group class7b]\n"
      "# the other class\n"
      "class_folder = /srv/7b\n";
  const std::string sections_only = "[group class7a]\nclass_folder = /srv/7a\n";
  // The section of class7a matches but has no class_folder. A user in both groups therefore gets
  // /srv/7b from the next matching section, and not the general /srv/lab.
  const std::string other_key_first =
      "class_folder = /srv/lab\n[group class7a]\nhistory_server = h\n[group class7b]\n"
      "class_folder = /srv/7b\n";
  const std::string same_group_twice =
      "[group class7a]\nclass_folder = /first\n[group class7a]\nclass_folder = /second\n";
  // Four headers that are near misses: another word, no group name, no blank after "group", and a
  // second word after the name. The case that uses them has the groups "class7a" and "", so a
  // nameless [group] taken for the group "" would show up as /srv/nameless.
  const std::string unknown_sections =
      "[server]\nclass_folder = /srv/server\n[group]\nclass_folder = /srv/nameless\n"
      "[groupclass7a]\nclass_folder = /srv/glued\n[group class7a extra]\n"
      "class_folder = /srv/two-words\n";
  const std::string spaced = "  [ group   class7a ]  \n\tclass_folder = /srv/spaced\n";
  // An empty value counts as no setting, in a section as in the general lines, so a member of
  // class7a falls back to /srv/lab.
  const std::string emptied = "class_folder = /srv/lab\n[group class7a]\nclass_folder =\n";
  // An unknown header such as [other] does not bring back the general part of the file: /srv/late
  // applies to nobody, and a user outside class7b ends with the current folder.
  const std::string after_sections =
      "[group class7b]\nclass_folder = /srv/7b\n[other]\nclass_folder = /srv/late\n";
  struct Case {
    const char* name;
    ClassFolderSources sources;
    const char* folder;
    const char* source;
  };
  // In the third case the groups come as class7b, class7a and the answer is still /srv/7a: the
  // order of sections in the file decides, not the order of the user's groups. The last cases show
  // that sections rank only within their own file: a general line in the user's file beats a
  // matching section of the system's, and the variable beats both.
  const Case cases[] = {
      {"member of the first class", sources({}, {}, {}, lab, {"students", "class7a"}), "/srv/7a",
       "system [group class7a]"},
      {"member of the second class", sources({}, {}, {}, lab, {"class7b"}), "/srv/7b",
       "system [group class7b]"},
      {"in both: the first section in the file", sources({}, {}, {}, lab, {"class7b", "class7a"}),
       "/srv/7a", "system [group class7a]"},
      {"in neither: the whole computer's", sources({}, {}, {}, lab, {"teachers"}), "/srv/lab",
       "system"},
      {"no group and no general line", sources({}, {}, {}, sections_only, {"x"}), "",
       "the current folder"},
      {"a section without the key is passed over",
       sources({}, {}, {}, other_key_first, {"class7a", "class7b"}), "/srv/7b",
       "system [group class7b]"},
      {"one group's two sections: the first", sources({}, {}, {}, same_group_twice, {"class7a"}),
       "/first", "system [group class7a]"},
      {"other headers apply to nobody", sources({}, {}, {}, unknown_sections, {"class7a", ""}), "",
       "the current folder"},
      {"blanks around the header", sources({}, {}, {}, spaced, {"class7a"}), "/srv/spaced",
       "system [group class7a]"},
      {"an empty value in the section sets nothing", sources({}, {}, {}, emptied, {"class7a"}),
       "/srv/lab", "system"},
      {"lines after a header are never the general ones",
       sources({}, {}, {}, after_sections, {"class7a"}), "", "the current folder"},
      {"the user's own file before the system's sections",
       sources({}, {}, "class_folder = /home/me\n", lab, {"class7a"}), "/home/me", "user"},
      {"the user's own group section", sources({}, {}, lab, {}, {"class7b"}), "/srv/7b",
       "user [group class7b]"},
      {"the variable before any section", sources({}, "/env", {}, lab, {"class7a"}), "/env",
       "DRILLTUTORS_CLASS_FOLDER"},
  };
  for (const Case& c : cases) {
    const ClassFolder found = resolve_class_folder(c.sources);
    EXPECT_EQ(found.folder, std::filesystem::path(c.folder)) << c.name;
    // The source is compared whole, since it tells a section's setting ("system [group class7a]")
    // from the general line of the same file ("system").
    EXPECT_EQ(found.source, c.source) << c.name;
  }
}

TEST(ClassFolder, TheSourceIsNamedForMessages) {
  EXPECT_EQ(resolve_class_folder(sources("/a", "/b", {}, {})).source, "--class-folder");
  EXPECT_EQ(resolve_class_folder(sources({}, "/b", {}, {})).source, "DRILLTUTORS_CLASS_FOLDER");
  EXPECT_EQ(resolve_class_folder(sources({}, {}, {}, "class_folder=/c")).source, "system");
}

// Values are trimmed at both ends, a carriage return included, but keep their inner blanks. Only
// the first '=' divides a line, and '#' starts a comment only at the line's beginning, so
// "/srv/a=b#c" stays whole.
TEST(ClassFolder, SettingLines) {
  struct Case {
    const char* text;
    std::optional<std::string> value;
  };
  // Among general lines the last one counts, so /first then /second gives /second, and a later
  // empty value takes back /set. This is the reverse of a group's repeated sections, where the
  // first one wins.
  const Case cases[] = {
      {"class_folder = /srv/class", "/srv/class"},
      {"  class_folder\t=\t/srv/class  \r\n", "/srv/class"},
      {"class_folder=/srv/my class", "/srv/my class"},
      {"class_folder = /srv/a=b#c", "/srv/a=b#c"},
      {"# class_folder = /old", std::nullopt},
      {"   # class_folder = /old", std::nullopt},
      {"class_folder = /first\nclass_folder = /second", "/second"},
      {"class_folder = /set\nclass_folder =", std::nullopt},
      {"class_folders = /near", std::nullopt},
      {"class_folder /no-equals", std::nullopt},
      {"unknown = 1\n\nclass_folder = /x\nhistory_server = h", "/x"},
      {"", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(setting_value(c.text, "class_folder"), c.value) << '"' << c.text << '"';
  EXPECT_EQ(setting_value("history_server = host:5432", "history_server"), "host:5432");
  // The third argument lists the groups whose sections apply; the call above leaves it out and
  // reads general lines only.
  EXPECT_EQ(setting_value("[group a]\nhistory_server = in-a", "history_server", {"a"}), "in-a");
}

// The administrator's tool sets a group's class folder in a settings file that holds the lab's
// other settings and comments, which must stay as they were.
TEST(ClassFolder, AGroupsSettingIsSetInItsSectionAndNothingElseChanges) {
  struct Case {
    const char* name;
    std::string text;
    std::string expected;
  };
  const std::string lab = "# the lab\nclass_folder = /srv/lab\n";
  // The comment "New." is written only together with a new section at the end, after a blank line
  // unless the file was empty. A last line without a line end gets one first, or the new text
  // would run into it. A line added to an existing section goes after its last setting and before
  // the blank line that parts it from the next header.
  const Case cases[] = {
      {"an empty file", "", "# New.\n[group c]\nclass_folder = /new\n"},
      {"a file without sections", lab, lab + "\n# New.\n[group c]\nclass_folder = /new\n"},
      {"no line end at the end", "class_folder = /srv/lab",
       "class_folder = /srv/lab\n\n# New.\n[group c]\nclass_folder = /new\n"},
      {"the section's line replaced",
       lab + "[group c]\n# keep\nclass_folder = /old\nhistory_server = h\n[group d]\n"
             "class_folder = /d\n",
       lab + "[group c]\n# keep\nclass_folder = /new\nhistory_server = h\n[group d]\n"
             "class_folder = /d\n"},
      {"a line added to the section, before the next one",
       "[group c]\nhistory_server = h\n\n[group d]\nclass_folder = /d\n",
       "[group c]\nhistory_server = h\nclass_folder = /new\n\n[group d]\nclass_folder = /d\n"},
      {"only the first of the group's sections",
       "[group c]\nclass_folder = /one\n[group c]\nclass_folder = /two\n",
       "[group c]\nclass_folder = /new\n[group c]\nclass_folder = /two\n"},
      {"a commented line is not a setting", "[group c]\n#class_folder = /old\n",
       "[group c]\n#class_folder = /old\nclass_folder = /new\n"},
      {"another group's section is not the group's", "[group cd]\nclass_folder = /cd\n",
       "[group cd]\nclass_folder = /cd\n\n# New.\n[group c]\nclass_folder = /new\n"},
  };
  for (const Case& c : cases) {
    const std::string edited = with_group_setting(c.text, "c", "class_folder", "/new", "New.");
    EXPECT_EQ(edited, c.expected) << c.name;
    // Reading the edited text back ties the writer to the reader: both must pick the same one of a
    // group's two sections, or the new folder would be written and not used.
    EXPECT_EQ(setting_value(edited, "class_folder", {"c"}), "/new") << c.name;
  }
}

TEST(ClassFolder, FaultOfAFolderThatCannotHoldTheClassFile) {
  drillkit_testing::ScratchFolder scratch;
  drillkit_testing::write_file(scratch / "plain", "not a folder");
  EXPECT_EQ(class_folder_fault(scratch.path()), "");
  // An empty fault means that the folder can be used; otherwise the text is the system's message
  // for the error, here ENOENT and then ENOTDIR.
  EXPECT_EQ(class_folder_fault(scratch / "missing"), "No such file or directory");
  EXPECT_EQ(class_folder_fault(scratch / "plain"), "Not a directory");
  // "" and "." both mean the current folder and give the bare file name, without a "./" in front.
  EXPECT_EQ(class_file_in(""), std::filesystem::path("STUDENTS.DAT"));
  EXPECT_EQ(class_file_in("."), std::filesystem::path("STUDENTS.DAT"));
  EXPECT_EQ(class_file_in("class"), std::filesystem::path("class/STUDENTS.DAT"));
}

TEST(ClassFolder, SourcesAreReadFromTheEnvironmentAndTheUserFile) {
  drillkit_testing::ScratchFolder scratch;
  std::filesystem::create_directories(scratch / "drilltutors");
  drillkit_testing::write_file(scratch / "drilltutors" / "drilltutors.conf",
                               "class_folder = /lab\n");
  // The lambda limits the two environment settings to the one call. They are gone when the
  // expectations run, which look only at what the call returned.
  const ClassFolderSources sources = [&] {
    const drillkit_testing::EnvironmentSetting config("XDG_CONFIG_HOME", scratch.path().string());
    const drillkit_testing::EnvironmentSetting folder("DRILLTUTORS_CLASS_FOLDER", "/env");
    return class_folder_sources("/opt");
  }();
  EXPECT_EQ(sources.option, "/opt");
  EXPECT_EQ(sources.environment, "/env");
  // Calling front() on an empty vector is undefined, so the test stops here if no file was read.
  // Only the first entry, the user's file, is checked; a system file on the computer that runs the
  // test does not matter.
  ASSERT_FALSE(sources.settings.files.empty());
  EXPECT_EQ(sources.settings.files.front().text, "class_folder = /lab\n");
}

// The process's own groups are looked up: its effective group's section applies to it.
TEST(ClassFolder, ThisUsersGroupsAreThoseOfTheProcess) {
  // getgrgid returns null for a group without an entry, and its result may be overwritten by a
  // later lookup. The name is therefore copied into the case texts before class_folder_sources
  // looks up any groups.
  const group* own = ::getgrgid(::getegid());
  ASSERT_NE(own, nullptr);
  drillkit_testing::ScratchFolder scratch;
  std::filesystem::create_directories(scratch / "drilltutors");
  const drillkit_testing::EnvironmentSetting config("XDG_CONFIG_HOME", scratch.path().string());
  // An empty variable counts as unset, so a folder set in the tester's own environment cannot win
  // over the file.
  const drillkit_testing::EnvironmentSetting folder("DRILLTUTORS_CLASS_FOLDER", "");
  struct Case {
    std::string text;
    const char* folder;
  };
  const Case cases[] = {
      {"class_folder = /all\n[group " + std::string(own->gr_name) + "]\nclass_folder = /mine\n",
       "/mine"},
      {"class_folder = /all\n[group no-such-group-of-this-test]\nclass_folder = /theirs\n", "/all"},
  };
  // The file is written anew for each case and the sources are read again after it, so no case
  // sees the text of the one before.
  for (const Case& c : cases) {
    drillkit_testing::write_file(scratch / "drilltutors" / "drilltutors.conf", c.text);
    EXPECT_EQ(resolve_class_folder(class_folder_sources(std::nullopt)).folder,
              std::filesystem::path(c.folder))
        << c.text;
  }
}

}  // namespace
}  // namespace drillkit
