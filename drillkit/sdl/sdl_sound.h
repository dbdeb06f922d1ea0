#pragma once
// Square-wave sound through an SDL audio device; silence when there is none.

#include <SDL.h>

#include <mutex>
#include <span>

#include "drillkit/square_wave_synth.h"
#include "drillkit/tune.h"

namespace drillkit {

class SdlSound {
 public:
  // Opens the default audio device unless `mute`. Without a device everything plays
  // silently, after a one-line notice on stderr.
  explicit SdlSound(bool mute);
  ~SdlSound();
  SdlSound(const SdlSound&) = delete;
  SdlSound& operator=(const SdlSound&) = delete;

  // Queues the notes behind those still sounding and returns at once.
  void play(std::span<const Note> notes);
  // Starts a tone at once and returns; the caller waits for it to end.
  void start_beep(double frequency_hz, double length_s);

 private:
  static void SDLCALL fill(void* sound, Uint8* stream, int bytes);

  std::mutex mutex_;  // guards synth_ between the program and the audio thread
  SquareWaveSynth synth_;
  SDL_AudioDeviceID device_ = 0;
};

}  // namespace drillkit
