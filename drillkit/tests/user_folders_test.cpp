// A folder made for the user alone under the user's base folders.
#include "drillkit/user_folders.h"

#include <gtest/gtest.h>

#include <fstream>

#include "drillkit_testing/files.h"
#include "drillkit_testing/scratch_folder.h"

namespace drillkit {
namespace {

namespace fs = std::filesystem;
using drillkit_testing::mode_of;

TEST(PrivateFolder, EachFolderMadeIsTheUsersAloneAndOnesAboveItStayAsTheyWere) {
  const drillkit_testing::ScratchFolder scratch;
  fs::create_directory(scratch / "state");
  fs::permissions(scratch / "state", fs::perms(0755));
  const fs::path folder = scratch / "state" / "drilltutors" / "pending";
  ASSERT_FALSE(make_private_folder(folder));
  EXPECT_EQ(mode_of(scratch / "state"), 0755u);
  EXPECT_EQ(mode_of(scratch / "state" / "drilltutors"), 0700u);
  EXPECT_EQ(mode_of(folder), 0700u);

  // One there already, open to others, is closed to them; what it holds stays.
  fs::permissions(folder, fs::perms(0755));
  std::ofstream(folder / "kept") << "a record";
  ASSERT_FALSE(make_private_folder(folder));
  EXPECT_EQ(mode_of(folder), 0700u);
  EXPECT_TRUE(fs::exists(folder / "kept"));
}

TEST(PrivateFolder, AFileInTheWayIsAFault) {
  const drillkit_testing::ScratchFolder scratch;
  std::ofstream(scratch / "state") << "a file, not a folder";
  EXPECT_TRUE(make_private_folder(scratch / "state"));
  EXPECT_TRUE(make_private_folder(scratch / "state" / "drilltutors"));
  EXPECT_TRUE(fs::is_regular_file(scratch / "state"));
}

}  // namespace
}  // namespace drillkit
