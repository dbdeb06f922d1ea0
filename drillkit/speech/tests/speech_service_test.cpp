// The desktop's read-aloud against a real speech-dispatcher of the test's own.
#include "drillkit/speech_service.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "drillkit_testing/environment_setting.h"
#include "drillkit_testing/files.h"
#include "drillkit_testing/scratch_folder.h"
#include "drillkit_testing/scratch_speech_server.h"

namespace drillkit {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

TEST(SpeechService, SaysEachTextInOrderAndGoesOnAfterACancel) {
  drillkit_testing::ScratchSpeechServer service;
  if (!service.skip_reason().empty()) GTEST_SKIP() << service.skip_reason();
  // The service's thread connects only when it serves its first request, so the address has to be
  // in the environment before the first say.
  drillkit_testing::EnvironmentSetting address("SPEECHD_ADDRESS", service.address());
  SpeechService speech{Autospawn::no};
  speech.say("negative six times seven");
  speech.say("Nicely done, Zoë!");
  const std::string both = "negative six times seven\nNicely done, Zoë!\n";
  // say only queues the text, so the test polls for the result. It also has to see both texts
  // spoken before it goes on, because cancel empties the queue and could drop one.
  EXPECT_TRUE(drillkit_testing::within_seconds([&] { return service.spoken() == both; })) << service.spoken();
  speech.cancel();
  speech.say("five x plus three equals thirty-eight");
  EXPECT_TRUE(drillkit_testing::within_seconds([&] {
    return service.spoken() == both + "five x plus three equals thirty-eight\n";
  })) << service.spoken();
}

// Without the service the texts go nowhere and the program is told once, on stderr.
TEST(SpeechService, WithoutTheServiceOneLineOnStderrAndNothingElse) {
  drillkit_testing::ScratchFolder folder;
  drillkit_testing::EnvironmentSetting address(
      "SPEECHD_ADDRESS", "unix_socket:" + (folder / "no-such-socket").string());
  const fs::path errors = folder / "stderr.txt";
  std::fflush(stderr);
  // Keeps the real stderr, so that it can be put back once the file has stood in for it.
  const int kept = ::dup(STDERR_FILENO);
  const int file = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ::dup2(file, STDERR_FILENO);
  {
    SpeechService speech{Autospawn::no};
    speech.say("one");
    speech.say("two");
    // This may clear "one" and "two" before the thread takes them. The cancel request then makes
    // the one connection attempt itself, so the line on stderr appears either way.
    speech.cancel();
    drillkit_testing::within_seconds([&] { return !drillkit_testing::read_file(errors).empty(); });
    // Said after the attempt has failed: given_up is set by then, so this text must be dropped
    // without a second line.
    speech.say("three");
    // A line that must not appear cannot be polled for, so the thread gets a moment in which it
    // could print one.
    std::this_thread::sleep_for(200ms);
  }
  std::fflush(stderr);
  ::dup2(kept, STDERR_FILENO);
  ::close(kept);
  ::close(file);
  const auto lines = drillkit_testing::text_lines(drillkit_testing::read_file(errors));
  ASSERT_EQ(lines.size(), 1u);
  // Only the prefix is fixed; the reason after it depends on whether the library or the connection
  // failed.
  EXPECT_TRUE(lines[0].starts_with("read-aloud: no speech: ")) << lines[0];
}

}  // namespace
}  // namespace drillkit
