#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "campaign/LevelRecord.hpp"
#include "platform/headless/RecordingAudio.hpp"
#include "platform/scene/Input.hpp"

namespace platform {
class Game;
}

/// The game's own table, headless, in Practice with its files in a folder of its own: places a
/// level's layout and plays its stroke as a player would, through the aim and the slider, until
/// the table rates the shot.
class StrokePlayer {
 public:
  StrokePlayer(const std::filesystem::path& assets, const std::filesystem::path& folder);
  ~StrokePlayer();

  /// Where the three balls rest (white, red, yellow; the float bits in hex), the score shown and
  /// the steps it took: one line of text.
  std::string play(const campaign::LevelRecord& level);

 private:
  void frame(platform::InputFrame input);
  platform::InputFrame pointer(float x, float y, bool pressed, bool held, bool released);

  platform::RecordingAudio audio_;
  std::unique_ptr<platform::Game> game_;
  long long steps_ = 0;
};
