#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "FileWatch.hpp"
#include "SessionTally.hpp"
#include "ShotScript.hpp"
#include "platform/scene/AudioDevice.hpp"
#include "platform/scene/Frontend.hpp"

namespace platform {
class SdlFrontend;
}

namespace bench {

/// The game's sound device, with an ear on it: every rating sounds one of the miss or win clips.
class RatingEar : public platform::AudioDevice {
 public:
  explicit RatingEar(platform::AudioDevice& device) : device_(device) {}
  void play(const std::string& clip, float volumeScale) override;
  void stopAll() override { device_.stopAll(); }
  long long ratings() const { return ratings_; }
  /// The ratings that sounded a win: caroms, each of which unlocks the next level in Campaign.
  long long caroms() const { return caroms_; }

 private:
  platform::AudioDevice& device_;
  long long ratings_ = 0;
  long long caroms_ = 0;
};

/// The game's real window, with a player's hand scripted in: every frame pumps the window's
/// events and draws as in play, but the pointer plays a session of shots (ShotScript), each from
/// its aim to its rating, at 60 frames a second of game time. After each frame it counts the
/// operator new calls the frame made into the tally, by what the frame was doing.
class ScriptedFrontend : public platform::Frontend {
 public:
  ScriptedFrontend(platform::SdlFrontend& window, RatingEar& ear, FileWatch& saves, int shots);

  bool live() const override { return true; }
  platform::InputFrame poll() override;
  bool closeRequested() const override;
  int width() const override;
  int height() const override;
  double measureFrame() override;
  void present(platform::Game& game) override;
  std::optional<std::string> screenshot(const std::filesystem::path& file) override;
  void sceneLaidOut(int width, int height) override;

  const SessionTally& tally() const { return tally_; }
  int shotsPlayed() const { return shot_; }

 private:
  enum class State { Settle, Touching, Rolling, Tail };
  platform::InputFrame next(platform::Game& game);
  void beginShot(platform::Game& game);
  platform::InputFrame pointer(platform::Game& game, const ShotScript::Touch& touch);

  platform::SdlFrontend& window_;
  RatingEar& ear_;
  FileWatch& saves_;
  SessionTally tally_;
  platform::Game* game_ = nullptr;
  int shots_;
  int shot_ = 0;
  State state_ = State::Settle;
  int left_;  // frames left of settling or of the tail after a rating
  int rolled_ = 0;
  std::optional<ShotScript> script_;
  std::size_t touch_ = 0;
  SessionTally::Kind doing_ = SessionTally::Settle;
  long long ratingsAtShot_ = 0, ratingsAtFrame_ = 0;
  std::uint64_t allocationsAtFrame_ = 0;
  bool loaded_ = false;
  bool held_ = false;
  platform::ScreenPoint at_;
};

}  // namespace bench
