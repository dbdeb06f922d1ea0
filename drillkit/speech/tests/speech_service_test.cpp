// The desktop's read-aloud against a real speech-dispatcher of the test's own: started in a
// scratch folder on a socket there, with an output module that writes each text it is given
// to a file instead of a sound device.
#include "drillkit/speech_service.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "drillkit_testing/environment_setting.h"
#include "drillkit_testing/files.h"
#include "drillkit_testing/program_run.h"
#include "drillkit_testing/scratch_folder.h"

namespace drillkit {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const fs::path server = "/usr/bin/speech-dispatcher";
const fs::path modules = "/usr/lib/speech-dispatcher-modules";

// Waits, for at most a few seconds, until `done` holds.
bool within_seconds(const std::function<bool()>& done) {
  for (int tries = 0; tries < 200; ++tries) {
    if (done()) return true;
    std::this_thread::sleep_for(25ms);
  }
  return done();
}

class ScratchSpeechServer {
 public:
  ScratchSpeechServer() {
    if (!fs::exists(server) || !fs::exists(modules / "sd_generic")) {
      skip_reason_ = "speech-dispatcher is not installed (package speech-dispatcher)";
      return;
    }
    fs::create_directories(folder_ / "conf" / "modules");
    // The ALSA null device takes the sound the service would play: the machine needs none.
    drillkit_testing::write_file(folder_ / "conf" / "speechd.conf",
                                 "AddModule \"record\" \"sd_generic\" \"record.conf\"\n"
                                 "DefaultModule record\n"
                                 "AudioOutputMethod \"alsa\"\n"
                                 "AudioALSADevice \"null\"\n");
    drillkit_testing::write_file(folder_ / "conf" / "modules" / "record.conf",
                                 "GenericExecuteSynth \"printf %s \\'$DATA\\' >> " +
                                     spoken_file().string() + " && echo >> " +
                                     spoken_file().string() +
                                     "\"\n"
                                     "AddVoice \"en\" \"MALE1\" \"x\"\n"
                                     "GenericLanguage \"en\" \"en\" \"utf-8\"\n");
    // A daemon that ends by itself when no client has come for a minute, should the test
    // itself end without stopping it.
    const auto started = drillkit_testing::run_built_program(
        {.program = server,
         .arguments = {"-d", "-t", "60", "-C", (folder_ / "conf").string(), "-S", socket().string(),
                       "-L", folder_.path().string(), "-P", (folder_ / "pid").string(), "-m",
                       modules.string()},
         .folder = folder_.path()});
    if (started.status != 0 || !within_seconds([&] { return fs::exists(socket()); }))
      skip_reason_ = "speech-dispatcher did not start: " + started.err;
  }
  ~ScratchSpeechServer() {
    const std::string pid = drillkit_testing::read_file(folder_ / "pid");
    if (!pid.empty()) ::kill(std::stoi(pid), SIGTERM);
  }

  const std::string& skip_reason() const { return skip_reason_; }
  fs::path socket() const { return folder_ / "sock"; }
  std::string spoken() const { return drillkit_testing::read_file(spoken_file()); }

 private:
  fs::path spoken_file() const { return folder_ / "spoken.txt"; }
  drillkit_testing::ScratchFolder folder_;
  std::string skip_reason_;
};

TEST(SpeechService, SaysEachTextInOrderAndGoesOnAfterACancel) {
  ScratchSpeechServer service;
  if (!service.skip_reason().empty()) GTEST_SKIP() << service.skip_reason();
  drillkit_testing::EnvironmentSetting address("SPEECHD_ADDRESS",
                                               "unix_socket:" + service.socket().string());
  SpeechService speech{Autospawn::no};
  speech.say("negative six times seven");
  speech.say("Nicely done, Zoë!");
  const std::string both = "negative six times seven\nNicely done, Zoë!\n";
  EXPECT_TRUE(within_seconds([&] { return service.spoken() == both; })) << service.spoken();
  speech.cancel();
  speech.say("five x plus three equals thirty-eight");
  EXPECT_TRUE(within_seconds([&] {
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
  const int kept = ::dup(STDERR_FILENO);
  const int file = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ::dup2(file, STDERR_FILENO);
  {
    SpeechService speech{Autospawn::no};
    speech.say("one");
    speech.say("two");
    speech.cancel();
    within_seconds([&] { return !drillkit_testing::read_file(errors).empty(); });
    speech.say("three");
    std::this_thread::sleep_for(200ms);
  }
  std::fflush(stderr);
  ::dup2(kept, STDERR_FILENO);
  ::close(kept);
  ::close(file);
  const auto lines = drillkit_testing::text_lines(drillkit_testing::read_file(errors));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].starts_with("read-aloud: no speech: ")) << lines[0];
}

}  // namespace
}  // namespace drillkit
