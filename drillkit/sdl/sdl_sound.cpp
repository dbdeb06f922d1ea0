#include "sdl_sound.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace drillkit {
namespace {

constexpr int sample_rate = 44100;
constexpr std::int16_t amplitude = 6000;  // a quarter of full scale per voice: loud enough
constexpr Uint16 buffer_samples = 1024;
// Buffers of silence rendered before the device may close: the last sounding buffer is
// still on its way to the speaker while the next ones are rendered.
constexpr int quiet_buffers_before_close = 3;

void tell_no_sound(const char* reason) {
  static bool told = false;
  if (told) return;
  told = true;
  std::fprintf(stderr, "No sound device (%s): playing silently.\n", reason);
}

}  // namespace

SdlSound::SdlSound(bool mute)
    : synth_(sample_rate, amplitude), audio_(mute ? Audio::none : Audio::not_started) {}

SdlSound::~SdlSound() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (audio_ == Audio::started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlSound::start_audio() {
  if (audio_ != Audio::not_started) return audio_ == Audio::started;
  audio_ = Audio::none;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    tell_no_sound(SDL_GetError());
    return false;
  }
  quiet_event_ = SDL_RegisterEvents(1);
  if (quiet_event_ == static_cast<Uint32>(-1)) {
    quiet_event_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    tell_no_sound("no event type left to tell the end of a sound");
    return false;
  }
  audio_ = Audio::started;
  return true;
}

bool SdlSound::open_device() {
  if (device_ != 0) return true;
  if (!start_audio()) return false;
  SDL_AudioSpec wanted{};
  wanted.freq = sample_rate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = buffer_samples;
  wanted.callback = &SdlSound::fill;
  wanted.userdata = this;
  // SDL converts to whatever the device needs, so the synthesiser keeps its own format.
  // The device opens paused: nothing is rendered before the first notes are queued, so
  // their start is never cut.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (device_ == 0) {
    // Not tried again: a device that cannot be opened now stays silent for the run.
    tell_no_sound(SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    quiet_event_ = 0;
    audio_ = Audio::none;
  }
  return device_ != 0;
}

void SdlSound::play(std::span<const Note> notes) {
  if (!open_device()) return;
  {
    const std::lock_guard lock{mutex_};
    synth_.add_notes(notes);
    quiet_buffers_ = 0;
  }
  SDL_PauseAudioDevice(device_, 0);
}

void SdlSound::start_beep(double frequency_hz, double length_s) {
  if (!open_device()) return;
  {
    const std::lock_guard lock{mutex_};
    synth_.start_beep(frequency_hz, length_s);
    quiet_buffers_ = 0;
  }
  SDL_PauseAudioDevice(device_, 0);
}

void SdlSound::close_when_quiet() {
  if (device_ == 0) return;
  {
    const std::lock_guard lock{mutex_};
    if (quiet_buffers_ < quiet_buffers_before_close) return;
  }
  // Not under the lock: closing waits for the audio thread, which takes the lock to render.
  // Only this thread queues sound, so nothing can start between the check and the close.
  SDL_CloseAudioDevice(device_);
  device_ = 0;
}

void SDLCALL SdlSound::fill(void* sound, Uint8* stream, int bytes) {
  auto& self = *static_cast<SdlSound*>(sound);
  const std::lock_guard lock{self.mutex_};
  if (self.synth_.is_silent()) {
    // Told once, when the last sound is surely out of the device's buffers.
    if (++self.quiet_buffers_ == quiet_buffers_before_close) {
      SDL_Event event{};
      event.type = self.quiet_event_;
      SDL_PushEvent(&event);
    }
  } else {
    self.quiet_buffers_ = 0;
  }
  std::array<std::int16_t, buffer_samples> chunk;
  const auto total = static_cast<std::size_t>(bytes);
  for (std::size_t done = 0; done < total;) {
    const std::size_t count = std::min(chunk.size(), (total - done) / sizeof(std::int16_t));
    if (count == 0) break;
    self.synth_.render(std::span{chunk.data(), count});
    std::memcpy(stream + done, chunk.data(), count * sizeof(std::int16_t));
    done += count * sizeof(std::int16_t);
  }
}

}  // namespace drillkit
