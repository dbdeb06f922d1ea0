// The hand-over through a private folder that is nearly full (a small runtime folder): the
// launcher starts a tutor only when the way back is sure, and says so on row 25 when it is not;
// a tutor that could start always hands back; an exit status 5 never comes without the record.

#include <gtest/gtest.h>
#include <sys/mount.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "drillkit_testing/files.h"
#include "drillkit_testing/program_run.h"
#include "drillkit_testing/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using drillkit_testing::read_file;
using drillkit_testing::text_lines;

constexpr std::size_t folder_bytes = 64 * 1024;

// A file system of its own on `folder` while the test runs, filled so that `room_bytes` are
// left. Needs the right to mount (root).
class TinyFolder {
 public:
  TinyFolder(fs::path folder, std::size_t room_bytes) : folder_(std::move(folder)) {
    fs::create_directories(folder_);
    const std::string options = "size=" + std::to_string(folder_bytes);
    mounted_ = ::mount("tmpfs", folder_.c_str(), "tmpfs", 0, options.c_str()) == 0;
    if (!mounted_ || room_bytes >= folder_bytes) return;
    std::FILE* filler = std::fopen((folder_ / "filler").c_str(), "wb");
    const std::string page(4096, 'x');
    for (std::size_t i = 0; filler && i < (folder_bytes - room_bytes) / page.size(); ++i)
      std::fwrite(page.data(), 1, page.size(), filler);
    if (filler) std::fclose(filler);
  }
  ~TinyFolder() {
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
  }
  TinyFolder(const TinyFolder&) = delete;
  TinyFolder& operator=(const TinyFolder&) = delete;
  bool mounted() const { return mounted_; }

 private:
  fs::path folder_;
  bool mounted_ = false;
};

// Every amount of room the folder may have left, page by page: the launcher starts timesign,
// which runs one worked problem and hands back; the launcher then stops. Either the whole
// chain runs, or the launcher keeps the student and says why; never a status 5.
TEST(HandOverRoom, ATutorThatCouldStartAlwaysHandsBack) {
  int chains = 0, refusals = 0;
  for (std::size_t room = 0; room <= folder_bytes; room += 4096) {
    SCOPED_TRACE("room left: " + std::to_string(room) + " bytes");
    drillkit_testing::ScratchFolder scratch;
    const TinyFolder runtime(scratch / "runtime", room);
    if (!runtime.mounted()) GTEST_SKIP() << "cannot mount a small file system here";
    const auto run = drillkit_testing::run_built_program(
        {.program = fs::path(DRILL_BIN_DIR) / "menu",
         .arguments = {"--headless", "--keys", "Bo{enter}Ng{enter}211  26", "--events",
                       "events.log", "--screen-text", "screen.txt"},
         .folder = scratch.path(),
         .environment = {{"XDG_RUNTIME_DIR", (scratch / "runtime").string()},
                         {"TMPDIR", (scratch / "runtime").string()}}});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string events = read_file(scratch / "events.log");
    const bool chained = events.find(" start timesign\n") != std::string::npos;
    if (chained) {
      ++chains;
      EXPECT_NE(events.find(" start menu\n"), std::string::npos) << "the way back";
      EXPECT_EQ(run.err, "");
    } else {
      ++refusals;
      const auto rows = text_lines(read_file(scratch / "screen.txt"));
      ASSERT_EQ(rows.size(), 25u);
      EXPECT_EQ(rows[24].substr(0, 37), "  Sorry, your record cannot be saved.");
      EXPECT_NE(run.err.find("No space left on device"), std::string::npos) << run.err;
    }
  }
  EXPECT_GT(chains, 0);
  EXPECT_GT(refusals, 0);
}

}  // namespace
