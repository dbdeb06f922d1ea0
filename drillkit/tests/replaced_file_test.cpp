#include "drillkit/replaced_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "drillkit_testing/files.h"
#include "drillkit_testing/scratch_folder.h"

namespace drillkit {
namespace {

// A page written through the stream reaches the file whole, in its order, across the stream's
// blocks; until the commit the old file stays as it was, and a replacement never committed
// leaves no trace.
TEST(ReplacementStream, WritesEveryBlockInOrderAndOnlyTheCommitReplacesTheFile) {
  drillkit_testing::ScratchFolder folder;
  const auto file = folder / "report.html";
  drillkit_testing::write_file(file, "the old report");
  std::string expected;
  for (int i = 0; i < 20000; ++i) expected += "line " + std::to_string(i) + "\n";  // 3 blocks
  {
    FileReplacement abandoned(file);
    ReplacementStream out(abandoned);
    out << expected;
  }
  EXPECT_EQ(drillkit_testing::read_file(file), "the old report");
  FileReplacement replacement(file);
  {
    ReplacementStream out(replacement);
    for (int i = 0; i < 20000; ++i) out << "line " << i << '\n';
    EXPECT_EQ(drillkit_testing::read_file(file), "the old report");
  }
  ASSERT_EQ(replacement.commit(0600), "");
  EXPECT_EQ(drillkit_testing::read_file(file), expected);
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path()))
    ++entries;
  EXPECT_EQ(entries, 1u) << "no temporary file is left";
}

}  // namespace
}  // namespace drillkit
