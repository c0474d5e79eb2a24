#pragma once

#include <string>
#include <vector>

#include "platform/scene/AudioDevice.hpp"

namespace platform {

/// The headless sound device: nothing sounds, everything played or stopped is written down.
class RecordingAudio : public AudioDevice {
 public:
  struct Event {
    std::string clip;  // empty for a stop
    float volume = 0;
    friend bool operator==(const Event&, const Event&) = default;
  };

  void play(const std::string& clip, float volumeScale) override { events_.push_back({clip, volumeScale}); }
  void stopAll() override { events_.push_back({"", 0}); }

  const std::vector<Event>& events() const { return events_; }
  void clear() { events_.clear(); }

 private:
  std::vector<Event> events_;
};

}  // namespace platform
