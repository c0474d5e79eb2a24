#pragma once

#include <string>

namespace platform {
class Behaviour;
}
namespace sound {
class AudioManager;
}

namespace menus {

/// The Campaign's stages as the stage select screen sees them: stage k holds the levels
/// 100 (k - 1) + 1 to 100 k, and opens once the player has reached its first level.
struct Stages {
  static constexpr int kCount = 24;

  static constexpr int firstLevel(int stage) { return 100 * (stage - 1) + 1; }
  static constexpr int lastLevel(int stage) { return 100 * stage; }
  /// lastLevel is the first level the player has not passed yet.
  static constexpr bool isOpen(int stage, int lastLevel) { return stage == 1 || lastLevel >= firstLevel(stage); }

  /// The scene objects of stage k: its card ("stage7") and its score text under "Canvas" ("Text07").
  static std::string pictureName(int stage);
  static std::string textName(int stage);

  /// A stage button's click: opens the table in the Campaign at the stage's level the player has
  /// reached, or at its first level when the whole stage is passed. A locked stage does nothing
  /// at all, not even the click. Asks for a scene load, which ends the button's scene.
  static void open(const platform::Behaviour& button, sound::AudioManager& audio, int stage);
};

}  // namespace menus
