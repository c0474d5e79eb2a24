#pragma once

#include <string>

#include "campaign/LevelCatalogue.hpp"

namespace platform {
class Behaviour;
}
namespace sound {
class AudioManager;
}

namespace menus {

/// The Campaign's stages as the stage select screen sees them: stage k holds the levels
/// LevelCatalogue::firstLevel(k) to lastLevel(k), and opens once the player has reached its first.
struct Stages {
  static constexpr int kCount = campaign::LevelCatalogue::kStages;
  /// lastLevel is the first level the player has not passed yet.
  static constexpr bool isOpen(int stage, int lastLevel) {
    return stage == 1 || lastLevel >= campaign::LevelCatalogue::firstLevel(stage);
  }

  /// The scene objects of stage k: its card ("stage7") and its score text under "Canvas" ("Text07").
  static std::string pictureName(int stage);
  static std::string textName(int stage);

  /// A stage button's click: opens the table in the Campaign at the stage's level the player has
  /// reached, or at its first level when the whole stage is passed. A locked stage does nothing
  /// at all, not even the click. Asks for a scene load, which ends the button's scene.
  static void open(const platform::Behaviour& button, sound::AudioManager& audio, int stage);
};

}  // namespace menus
