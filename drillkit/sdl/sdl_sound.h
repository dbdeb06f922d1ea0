#pragma once
// Square-wave sound through an SDL audio device; silence when there is none.

#include <SDL.h>

#include <mutex>
#include <span>

#include "drillkit/square_wave_synth.h"
#include "drillkit/tune.h"

namespace drillkit {

// The device is open only while something sounds. SDL keeps a paused device's thread
// waking for every buffer, so a device left open costs a program that waits in silence a
// steady trickle of CPU; closing it stops that thread. SDL's audio itself starts with the
// first sound: finding and opening a device takes some 40 ms (more when a sound server is
// slow to answer), which the window's first frame would otherwise wait for, and loads the
// sound libraries that a run without a sound never needs.
class SdlSound {
 public:
  // Plays nothing if `mute`. Without a device everything plays silently, after a one-line
  // notice on stderr at the first sound.
  explicit SdlSound(bool mute);
  ~SdlSound();
  SdlSound(const SdlSound&) = delete;
  SdlSound& operator=(const SdlSound&) = delete;

  // Queues the notes behind those still sounding and returns at once.
  void play(std::span<const Note> notes);
  // Starts a tone at once and returns; the caller waits for it to end.
  void start_beep(double frequency_hz, double length_s);

  // The SDL event type that the audio thread pushes once everything has sounded; the
  // event loop then calls close_when_quiet. 0 when there is no device.
  Uint32 quiet_event() const { return quiet_event_; }
  // Closes the device if nothing has been queued since it went quiet.
  void close_when_quiet();

 private:
  // Starts SDL's audio at the first call; false (after the notice) when it cannot start.
  bool start_audio();
  // Opens the device if it is closed; false (after the notice) when it cannot be opened.
  bool open_device();
  static void SDLCALL fill(void* sound, Uint8* stream, int bytes);

  std::mutex mutex_;  // guards synth_ and quiet_buffers_ between the program and the audio thread
  SquareWaveSynth synth_;
  int quiet_buffers_ = 0;  // buffers of silence rendered since the last sound
  // SDL's audio: not started before the first sound; none when muted or once it failed.
  enum class Audio { not_started, started, none };
  Audio audio_ = Audio::not_started;
  SDL_AudioDeviceID device_ = 0;  // 0 while closed
  Uint32 quiet_event_ = 0;
};

}  // namespace drillkit
