#include "platform/sdl/SdlAudio.hpp"

#include <algorithm>
#include <cmath>

#include "platform/Diagnostics.hpp"

namespace platform {

namespace {
constexpr int kChannels = 32;
void noDevice(const std::string& reason) { warn("no audio device (" + reason + "); playing without sound"); }
}  // namespace

SdlAudio::SdlAudio(std::filesystem::path assetsRoot) : assets_(std::move(assetsRoot)) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    noDevice(SDL_GetError());
    return;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    noDevice(Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Mix_AllocateChannels(kChannels);
  open_ = true;
}

SdlAudio::~SdlAudio() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  chunks_.clear();  // a chunk may not be freed while a channel still plays it
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::play(const std::string& clip, float volumeScale) {
  if (!open_ || muted_) return;
  Mix_Chunk* sound = chunk(clip);
  if (!sound) return;
  // The volume goes on the free channel before the clip starts, so no sample plays at the old one.
  int channel = Mix_GroupAvailable(-1);
  if (channel < 0) return;
  float volume = std::isfinite(volumeScale) ? std::clamp(volumeScale, 0.0f, 1.0f) : 0.0f;
  Mix_Volume(channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
  Mix_PlayChannel(channel, sound, 0);
}

void SdlAudio::stopAll() {
  if (open_) Mix_HaltChannel(-1);
}

void SdlAudio::setMuted(bool muted) {
  if (muted == muted_) return;
  muted_ = muted;
  if (!open_) return;
  if (muted)
    Mix_Pause(-1);
  else
    Mix_Resume(-1);
}

Mix_Chunk* SdlAudio::chunk(const std::string& clip) {
  if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second.get();
  if (broken_.contains(clip)) return nullptr;
  std::string path = assets_.soundPath(clip).string();
  ChunkPtr loaded(Mix_LoadWAV(path.c_str()));
  if (!loaded) {
    warn("cannot play " + path + " (" + Mix_GetError() + ")");
    broken_.insert(clip);
    return nullptr;
  }
  return chunks_.emplace(clip, std::move(loaded)).first->second.get();
}

}  // namespace platform
