#pragma once

#include "table/TableNames.hpp"

namespace menus {

/// The game's three scenes by name: built by scenes::SceneCatalog, opened by the buttons and keys
/// of the menu, the stage select and the table. Beside them, the objects of the menu and the
/// stage select that their behaviours find by name.
struct SceneNames {
  static constexpr const char* kStart = "StartScene";
  static constexpr const char* kLevel = "LevelScene";
  static constexpr const char* kGame = table::TableNames::kScene;

  /// The menu's sound switch, whose picture shows the setting.
  static constexpr const char* kSoundIcon = "soundon";
  /// The menu's switch of the table's aim aid, beside the sound switch.
  static constexpr const char* kAimAidIcon = "aimaidicon";
  /// The stage select's parent of the stages' score texts.
  static constexpr const char* kStageCanvas = "Canvas";
};

}  // namespace menus
