#pragma once

#include <string>

namespace platform {

/// Where clips really sound: SDL's audio device in a window, a recorder headless, nothing when no device opened.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual void play(const std::string& clip, float volumeScale) = 0;
  virtual void stopAll() = 0;
};

/// No device: every clip is dropped.
class SilentAudio : public AudioDevice {
 public:
  void play(const std::string&, float) override {}
  void stopAll() override {}
};

}  // namespace platform
