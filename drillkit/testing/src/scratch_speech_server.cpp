/*
 * Runs a speech-dispatcher of the test's own whose one module appends each text it should speak to
 * a file instead of making sound. The constructor writes the configuration, starts the daemon and
 * waits for its socket; a client then connects to address() and the test reads spoken(). If the
 * server is missing or does not start, skip_reason_ says why.
 */
#include "drillkit_testing/scratch_speech_server.h"

#include <signal.h>

#include <chrono>
#include <thread>

#include "drillkit_testing/files.h"
#include "drillkit_testing/program_run.h"

namespace drillkit_testing {

namespace {

namespace fs = std::filesystem;

const fs::path server = "/usr/bin/speech-dispatcher";
const fs::path modules = "/usr/lib/speech-dispatcher-modules";

}  // namespace

// Up to 200 tries with 25 ms between them give about 5 seconds plus the time of the checks; one
// last check follows the final sleep.
bool within_seconds(const std::function<bool()>& done) {
  for (int tries = 0; tries < 200; ++tries) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  return done();
}

ScratchSpeechServer::ScratchSpeechServer() {
  if (!fs::exists(server) || !fs::exists(modules / "sd_generic")) {
    skip_reason_ = "speech-dispatcher is not installed (package speech-dispatcher)";
    return;
  }
  fs::create_directories(folder_ / "conf" / "modules");
  write_file(folder_ / "conf" / "speechd.conf",
             "AddModule \"record\" \"sd_generic\" \"record.conf\"\n"
             "DefaultModule record\n"
             "AudioOutputMethod \"alsa\"\n"
             "AudioALSADevice \"null\"\n");
  const std::string spoken = spoken_file().string();
  // The echo ends each text with a newline, so that the messages stand on lines of their own.
  write_file(folder_ / "conf" / "modules" / "record.conf",
             "GenericExecuteSynth \"printf %s \\'$DATA\\' >> " + spoken + " && echo >> " + spoken +
                 "\"\n"
                 "AddVoice \"en\" \"MALE1\" \"x\"\n"
                 "GenericLanguage \"en\" \"en\" \"utf-8\"\n");
  // A daemon that ends by itself when no client has come for a minute, should the test end
  // without stopping it.
  const auto started = run_built_program(
      {.program = server,
       .arguments = {"-d", "-t", "60", "-C", (folder_ / "conf").string(), "-S", socket().string(),
                     "-L", folder_.path().string(), "-P", (folder_ / "pid").string(), "-m",
                     modules.string()},
       .folder = folder_.path()});
  // With -d the command can return before the daemon listens, so the socket's file is the sign
  // that clients can connect.
  if (started.status != 0 || !within_seconds([&] { return fs::exists(socket()); }))
    skip_reason_ = "speech-dispatcher did not start: " + started.err;
}

ScratchSpeechServer::~ScratchSpeechServer() {
  // folder_ is destroyed only after this body, so the daemon's pid file can still be read here.
  // The check for an empty text matters because std::stoi throws on one.
  const std::string pid = read_file(folder_ / "pid");
  if (!pid.empty()) ::kill(std::stoi(pid), SIGTERM);
}

std::string ScratchSpeechServer::address() const {
  return "unix_socket:" + socket().string();
}

std::string ScratchSpeechServer::spoken() const {
  return read_file(spoken_file());
}

}  // namespace drillkit_testing
