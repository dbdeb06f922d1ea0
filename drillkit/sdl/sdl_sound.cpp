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

void tell_no_sound(const char* reason) {
  static bool told = false;
  if (told) return;
  told = true;
  std::fprintf(stderr, "No sound device (%s): playing silently.\n", reason);
}

}  // namespace

SdlSound::SdlSound(bool mute) : synth_(sample_rate, amplitude) {
  if (mute) return;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    tell_no_sound(SDL_GetError());
    return;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = sample_rate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = buffer_samples;
  wanted.callback = &SdlSound::fill;
  wanted.userdata = this;
  // SDL converts to whatever the device needs, so the synthesiser keeps its own format.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (device_ == 0) {
    tell_no_sound(SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  SDL_PauseAudioDevice(device_, 0);
}

SdlSound::~SdlSound() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlSound::play(std::span<const Note> notes) {
  if (device_ == 0) return;
  const std::lock_guard lock{mutex_};
  synth_.add_notes(notes);
}

void SdlSound::start_beep(double frequency_hz, double length_s) {
  if (device_ == 0) return;
  const std::lock_guard lock{mutex_};
  synth_.start_beep(frequency_hz, length_s);
}

void SDLCALL SdlSound::fill(void* sound, Uint8* stream, int bytes) {
  auto& self = *static_cast<SdlSound*>(sound);
  const std::lock_guard lock{self.mutex_};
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
