#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/files/Assets.hpp"
#include "platform/scene/AudioDevice.hpp"
#include "platform/sdl/VoiceMixer.hpp"

namespace platform {

/// Clips played on SDL's own audio device, each on a free voice so quick hits overlap. Without a
/// sound device the game says so once and plays on in silence. Muted while the player is away.
/// The device is opened, and the clips loaded, on a thread of its own while the first frame is
/// made (finding no device can take a tenth of a second of probing); the first use of it waits
/// for that to be over. A browser page has no threads: there the first use opens it.
class SdlAudio : public AudioDevice {
 public:
  explicit SdlAudio(std::filesystem::path assetsRoot);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  /// sounds/<clip>.wav at volumeScale (0..1); dropped when all voices are busy.
  void play(const std::string& clip, float volumeScale) override;
  void stopAll() override;
  /// Muted, what sounds holds where it is and no new clip starts; unmuted, it goes on.
  void setMuted(bool muted);
  bool muted() const { return muted_; }
  /// A device opened and clips really sound.
  bool open() const {
    settle();
    return open_;
  }
  /// The device the clips sound on; 0 when none opened.
  SDL_AudioDeviceID device() const {
    settle();
    return device_;
  }
  /// The volume of every clip sounding now.
  std::vector<float> soundingVolumes() const;

 private:
  using Samples = std::vector<std::int16_t>;
  /// Runs on SDL's audio thread, with the device locked, each time the device wants `bytes` more
  /// of sound. It may not block, allocate, or touch anything of SdlAudio but the voices.
  static void SDLCALL fill(void* self, Uint8* stream, int bytes);
  const Samples* samples(const std::string& clip);
  /// Runs on the opener thread, once: starts SDL's audio, opens the device and loads every clip
  /// of the sounds folder, so that playing one in the middle of a shot reads and allocates
  /// nothing. It may touch only device_, played_, open_, clips_ and broken_, which nothing reads
  /// before `settle` has joined the thread.
  void openInBackground();
  void loadEveryClip();
  bool openDevice();
  /// Waits until the device is open or known to be missing.
  void settle() const;

  Assets assets_;
  SDL_AudioDeviceID device_ = 0;
  SDL_AudioSpec played_{};  // what the device really plays: clips are converted to it once
  bool open_ = false;
  bool muted_ = false;
  VoiceMixer voices_;  // changed only with the device locked: the audio thread reads it
  std::map<std::string, Samples> clips_;
  std::set<std::string> broken_;  // warned about once, silent from then on
  mutable std::thread opener_;    // last: it starts once everything above is in place
  mutable bool tried_ = false;    // the browser build's: the device was opened, or found missing
};

}  // namespace platform
