#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Game;
}

namespace scenes {

/// Every scene of the game by name, and the one the game opens on.
class SceneCatalog {
 public:
  static void registerAll(platform::Game& game);
  static bool has(std::string_view name);
  static std::vector<std::string> names();
  static std::string firstScene();
};

}  // namespace scenes
