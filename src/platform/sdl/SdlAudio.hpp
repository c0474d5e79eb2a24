#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "platform/Assets.hpp"
#include "platform/AudioDevice.hpp"
#include "platform/sdl/SdlPtr.hpp"

namespace platform {

/// Clips played through SDL_mixer, each on a free channel so quick hits overlap. Without a sound
/// device the game says so once and plays on in silence. Muted while the player is away.
class SdlAudio : public AudioDevice {
 public:
  explicit SdlAudio(std::filesystem::path assetsRoot);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  /// sounds/<clip>.wav at volumeScale (0..1); dropped when all channels are busy.
  void play(const std::string& clip, float volumeScale) override;
  void stopAll() override;
  /// Muted, what sounds holds where it is and no new clip starts; unmuted, it goes on.
  void setMuted(bool muted);
  bool muted() const { return muted_; }
  /// A device opened and clips really sound.
  bool open() const { return open_; }

 private:
  Mix_Chunk* chunk(const std::string& clip);

  Assets assets_;
  bool open_ = false;
  bool muted_ = false;
  std::map<std::string, ChunkPtr> chunks_;
  std::set<std::string> broken_;  // warned about once, silent from then on
};

}  // namespace platform
