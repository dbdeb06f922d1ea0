// Where a window keeps libX11's compiled Compose table, and the folder made for it.
#include "compose_cache.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "drillkit_testing/environment_setting.h"
#include "drillkit_testing/files.h"
#include "drillkit_testing/scratch_folder.h"

namespace drillkit {
namespace {

using drillkit_testing::EnvironmentSetting;

// An ordinary user: the function takes the user as an argument, so the root case needs no root
// rights to run.
constexpr uid_t student = 1000;

TEST(ComposeCache, TheFolderIsInTheUsersCacheFolderWhereLibX11WouldUseIt) {
  struct Case {
    const char* name;
    uid_t user;
    const char* display;
    const char* chosen;  // $XCOMPOSECACHE
    const char* cache_home;
    const char* home;
    const char* folder;  // "" for none
  };
  // The "no home" case gives a relative cache folder as well, because an absolute one would be
  // used without any home. With both sources ruled out the result is an empty path.
  const Case cases[] = {
      {"XDG_CACHE_HOME", student, ":0", "", "/x/cache", "/h", "/x/cache/drilltutors/compose"},
      {"a relative XDG_CACHE_HOME is ignored", student, ":0", "", "cache", "/h",
       "/h/.cache/drilltutors/compose"},
      {"no XDG_CACHE_HOME", student, ":0", "", "", "/h", "/h/.cache/drilltutors/compose"},
      {"no home", student, ":0", "", "cache", "", ""},
      {"the user's own choice stays", student, ":0", "/chosen", "/x/cache", "/h", ""},
      {"no X display", student, "", "", "/x/cache", "/h", ""},
      {"root, whom libX11 keeps no cache for", 0, ":0", "", "/x/cache", "/h", ""},
  };
  for (const Case& c : cases) {
    const EnvironmentSetting display("DISPLAY", c.display);
    const EnvironmentSetting chosen("XCOMPOSECACHE", c.chosen);
    const EnvironmentSetting cache_home("XDG_CACHE_HOME", c.cache_home);
    const EnvironmentSetting home("HOME", c.home);
    EXPECT_EQ(compose_cache_folder(c.user), std::filesystem::path(c.folder)) << c.name;
  }
}

TEST(ComposeCache, TheFolderIsMadeForTheUserAloneAndNamedForTheProgramsStarted) {
  const drillkit_testing::ScratchFolder scratch;
  const EnvironmentSetting chosen("XCOMPOSECACHE", "");
  // None of the three levels exists yet, so one call has to make them all, and the mode is checked
  // on the parents as well as on the last folder.
  const auto folder = scratch / "cache" / "drilltutors" / "compose";
  ASSERT_TRUE(use_compose_cache(folder));
  // Programs started from this process inherit its environment, so the variable has to be changed
  // here and not just reported.
  EXPECT_EQ(std::string(std::getenv("XCOMPOSECACHE")), folder.string());
  for (const auto& made : {scratch / "cache", scratch / "cache" / "drilltutors", folder})
    EXPECT_EQ(drillkit_testing::mode_of(made), 0700u) << made;
  // Made once, used at every start after.
  EXPECT_TRUE(use_compose_cache(folder));
}

TEST(ComposeCache, AFolderThatCannotBeMadeLeavesTheVariableAsItWas) {
  const drillkit_testing::ScratchFolder scratch;
  const EnvironmentSetting chosen("XCOMPOSECACHE", "");
  // A plain file where the first folder belongs makes the creation fail even for root, whom
  // permissions would not stop. The unnamed stream closes at the end of the statement, before the
  // call.
  std::ofstream(scratch / "cache") << "a file, not a folder";
  EXPECT_FALSE(use_compose_cache(scratch / "cache" / "drilltutors" / "compose"));
  EXPECT_EQ(std::string(std::getenv("XCOMPOSECACHE")), "");
}

}  // namespace
}  // namespace drillkit
