// Where the class file lives: the settings' order, the settings file's lines, unusable folders.
#include "drillkit/class_folder.h"

#include <gtest/gtest.h>

#include "drillkit_testing/environment_setting.h"
#include "drillkit_testing/files.h"
#include "drillkit_testing/scratch_folder.h"

namespace drillkit {
namespace {

TEST(ClassFolder, FirstSourceThatSetsAFolderWins) {
  const std::string user = "class_folder = /from/user\n";
  const std::string system = "class_folder = /from/system\n";
  const std::string other_keys = "history_server = h:1\n# class_folder = /commented\n";
  struct Case {
    const char* name;
    ClassFolderSources sources;
    const char* folder;
  };
  const Case cases[] = {
      {"option over everything", {"/opt", "/env", user, system}, "/opt"},
      {"environment over the files", {std::nullopt, "/env", user, system}, "/env"},
      {"user file over system file", {std::nullopt, std::nullopt, user, system}, "/from/user"},
      {"system file alone", {std::nullopt, std::nullopt, std::nullopt, system}, "/from/system"},
      {"user file without the key",
       {std::nullopt, std::nullopt, other_keys, system},
       "/from/system"},
      {"empty option and variable count as unset", {"", "", std::nullopt, system}, "/from/system"},
      {"nothing set: the current folder", {}, ""},
      {"only other keys: the current folder",
       {std::nullopt, std::nullopt, other_keys, other_keys},
       ""},
  };
  for (const Case& c : cases) {
    const ClassFolder found = resolve_class_folder(c.sources);
    EXPECT_EQ(found.folder, std::filesystem::path(c.folder)) << c.name;
    EXPECT_FALSE(found.source.empty()) << c.name;
  }
}

TEST(ClassFolder, TheSourceIsNamedForMessages) {
  EXPECT_EQ(resolve_class_folder({"/a", "/b", {}, {}}).source, "--class-folder");
  EXPECT_EQ(resolve_class_folder({{}, "/b", {}, {}}).source, "DRILLTUTORS_CLASS_FOLDER");
  EXPECT_NE(resolve_class_folder({{}, {}, {}, "class_folder=/c"}).source.find("drilltutors.conf"),
            std::string::npos);
}

TEST(ClassFolder, SettingLines) {
  struct Case {
    const char* text;
    std::optional<std::string> value;
  };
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
}

TEST(ClassFolder, FaultOfAFolderThatCannotHoldTheClassFile) {
  drillkit_testing::ScratchFolder scratch;
  drillkit_testing::write_file(scratch / "plain", "not a folder");
  EXPECT_EQ(class_folder_fault(scratch.path()), "");
  EXPECT_EQ(class_folder_fault(scratch / "missing"), "No such file or directory");
  EXPECT_EQ(class_folder_fault(scratch / "plain"), "Not a directory");
  EXPECT_EQ(class_file_in(""), std::filesystem::path("STUDENTS.DAT"));
  EXPECT_EQ(class_file_in("."), std::filesystem::path("STUDENTS.DAT"));
  EXPECT_EQ(class_file_in("class"), std::filesystem::path("class/STUDENTS.DAT"));
}

TEST(ClassFolder, SourcesAreReadFromTheEnvironmentAndTheUserFile) {
  drillkit_testing::ScratchFolder scratch;
  std::filesystem::create_directories(scratch / "drilltutors");
  drillkit_testing::write_file(scratch / "drilltutors" / "drilltutors.conf",
                               "class_folder = /lab\n");
  const ClassFolderSources sources = [&] {
    const drillkit_testing::EnvironmentSetting config("XDG_CONFIG_HOME", scratch.path().string());
    const drillkit_testing::EnvironmentSetting folder("DRILLTUTORS_CLASS_FOLDER", "/env");
    return class_folder_sources("/opt");
  }();
  EXPECT_EQ(sources.option, "/opt");
  EXPECT_EQ(sources.environment, "/env");
  EXPECT_EQ(sources.user_config_text, "class_folder = /lab\n");
}

}  // namespace
}  // namespace drillkit
