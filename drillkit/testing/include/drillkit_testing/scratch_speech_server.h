#pragma once
// A real speech-dispatcher of the test's own: a daemon started in a scratch folder, on a
// socket there, whose one output module writes each text it is given to a file (one line a
// text) instead of speaking it, and whose sound goes to ALSA's null device, so that the
// machine needs no sound card. Point a client at it with SPEECHD_ADDRESS=address().

#include <filesystem>
#include <functional>
#include <string>

#include "drillkit_testing/scratch_folder.h"

namespace drillkit_testing {

// Waits, for at most a few seconds, until `done` holds; whether it does.
bool within_seconds(const std::function<bool()>& done);

class ScratchSpeechServer {
 public:
  ScratchSpeechServer();
  ~ScratchSpeechServer();
  ScratchSpeechServer(const ScratchSpeechServer&) = delete;
  ScratchSpeechServer& operator=(const ScratchSpeechServer&) = delete;

  // Empty when the server runs; else why the test is skipped (not installed, did not start).
  const std::string& skip_reason() const { return skip_reason_; }
  // The value of SPEECHD_ADDRESS that reaches it.
  std::string address() const;
  // The texts it was given so far, each followed by a line end, and the file that holds them.
  std::string spoken() const;
  std::filesystem::path spoken_file() const { return folder_ / "spoken.txt"; }

 private:
  std::filesystem::path socket() const { return folder_ / "sock"; }
  ScratchFolder folder_;
  std::string skip_reason_;
};

}  // namespace drillkit_testing
