#pragma once
// Read-aloud on the desktop: the texts go to speech-dispatcher, the Linux desktop's speech
// service that screen readers use, so that the student's own voice and rate apply. The
// library is loaded when the first text is said, never linked: a program runs unchanged on
// a machine without it.

#include <memory>
#include <string_view>

namespace drillkit {

// Whether a missing service is started, as speech-dispatcher's clients do on a desktop.
enum class Autospawn { no, yes };

// One connection, used from a thread of its own, so that the lesson never waits for the
// service (not even for one that hangs). When the library or the service is missing, one
// line on stderr says so and every text after it is dropped.
class SpeechService {
 public:
  explicit SpeechService(Autospawn autospawn = Autospawn::yes);
  ~SpeechService();
  SpeechService(const SpeechService&) = delete;
  SpeechService& operator=(const SpeechService&) = delete;

  // Queues the text (UTF-8) behind what is being said; returns at once.
  void say(std::string_view text);
  // Drops the texts not said yet and cuts short the one being said.
  void cancel();

 private:
  struct Worker;
  std::shared_ptr<Worker> worker_;
};

}  // namespace drillkit
