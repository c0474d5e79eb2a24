#pragma once

#include <string>
#include <string_view>

namespace platform {
class Game;
}

namespace scenes {

/// Every scene of the game by name, and the one the game opens on.
class SceneCatalog {
 public:
  static void registerAll(platform::Game& game);
  static bool has(std::string_view name);
  static std::string firstScene();
};

}  // namespace scenes
