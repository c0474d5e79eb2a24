#include "platform/sdl/SdlAudio.hpp"

#include <optional>

#include "platform/base/Diagnostics.hpp"
#include "platform/sdl/SdlPtr.hpp"

namespace platform {

namespace {

void noDevice(const std::string& reason) { warn("no audio device (" + reason + "); playing without sound"); }

/// The WAV at `path` as 16-bit samples in the device's rate and channels (a mono clip on every
/// channel); nothing when it cannot be read, with SDL's reason in SDL_GetError().
std::optional<std::vector<std::int16_t>> loadClip(const std::string& path, const SDL_AudioSpec& device) {
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (!file) return std::nullopt;
  SDL_AudioSpec format;
  Uint8* raw = nullptr;
  Uint32 bytes = 0;
  if (!SDL_LoadWAV_RW(file, 1, &format, &raw, &bytes)) return std::nullopt;
  WavPtr wav(raw);
  AudioStreamPtr stream(
      SDL_NewAudioStream(format.format, format.channels, format.freq, device.format, device.channels, device.freq));
  if (!stream || SDL_AudioStreamPut(stream.get(), raw, static_cast<int>(bytes)) != 0 ||
      SDL_AudioStreamFlush(stream.get()) != 0)
    return std::nullopt;
  std::vector<std::int16_t> samples(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream.get())) / 2);
  if (samples.empty()) return samples;
  int got = SDL_AudioStreamGet(stream.get(), samples.data(), static_cast<int>(samples.size() * 2));
  if (got < 0) return std::nullopt;
  samples.resize(static_cast<std::size_t>(got) / 2);
  return samples;
}

}  // namespace

SdlAudio::SdlAudio(std::filesystem::path assetsRoot) : assets_(std::move(assetsRoot)) {
#ifndef __EMSCRIPTEN__
  opener_ = std::thread([this] { openInBackground(); });
#endif
}

void SdlAudio::openInBackground() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    noDevice(SDL_GetError());
    return;
  }
  if (!openDevice()) {
    noDevice(SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  open_ = true;
  SDL_PauseAudioDevice(device_, 0);
  loadEveryClip();
}

void SdlAudio::loadEveryClip() {
  std::error_code ec;
  for (std::filesystem::directory_iterator it(assets_.root() / "sounds", ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".wav") samples(it->path().stem().string());
}

void SdlAudio::settle() const {
#ifdef __EMSCRIPTEN__
  // A browser page has no threads: the device (an AudioContext, some 150 ms to make) opens at
  // its first use, which the page brings about just after the first frame is shown.
  if (!tried_) {
    tried_ = true;
    const_cast<SdlAudio*>(this)->openInBackground();
  }
#else
  if (opener_.joinable()) opener_.join();
#endif
}

bool SdlAudio::openDevice() {
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_S16SYS;  // the voices mix 16-bit samples, so SDL converts if the card wants other
  want.channels = 2;
  want.samples = 1024;
  want.callback = &SdlAudio::fill;
  want.userdata = this;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &played_,
                                SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  return device_ != 0;
}

SdlAudio::~SdlAudio() {
  settle();
  if (!open_) return;
  // Closing waits for the audio thread to end, so no voice still reads a clip when they are freed.
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SDLCALL SdlAudio::fill(void* self, Uint8* stream, int bytes) {
  auto* samples = reinterpret_cast<std::int16_t*>(stream);
  static_cast<SdlAudio*>(self)->voices_.mix({samples, static_cast<std::size_t>(bytes) / 2});
}

void SdlAudio::play(const std::string& clip, float volumeScale) {
  settle();
  if (!open_ || muted_) return;
  const Samples* sound = samples(clip);
  if (!sound) return;
  SDL_LockAudioDevice(device_);
  voices_.start(*sound, volumeScale);
  SDL_UnlockAudioDevice(device_);
}

void SdlAudio::stopAll() {
  settle();
  if (!open_) return;
  SDL_LockAudioDevice(device_);
  voices_.stop();
  SDL_UnlockAudioDevice(device_);
}

void SdlAudio::setMuted(bool muted) {
  settle();
  if (muted == muted_) return;
  muted_ = muted;
  // A paused device no longer asks for sound, so every voice holds where it is.
  if (open_) SDL_PauseAudioDevice(device_, muted ? 1 : 0);
}

std::vector<float> SdlAudio::soundingVolumes() const {
  settle();
  if (!open_) return {};
  SDL_LockAudioDevice(device_);
  std::vector<float> volumes = voices_.volumes();
  SDL_UnlockAudioDevice(device_);
  return volumes;
}

const SdlAudio::Samples* SdlAudio::samples(const std::string& clip) {
  if (auto it = clips_.find(clip); it != clips_.end()) return &it->second;
  if (broken_.contains(clip)) return nullptr;
  std::string path = assets_.soundPath(clip).string();
  std::optional<Samples> loaded = loadClip(path, played_);
  if (!loaded) {
    warn("cannot play " + path + " (" + SDL_GetError() + ")");
    broken_.insert(clip);
    return nullptr;
  }
  return &clips_.emplace(clip, std::move(*loaded)).first->second;
}

}  // namespace platform
