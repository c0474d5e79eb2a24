#pragma once

namespace platform {
class Game;
class Scene;
}  // namespace platform

namespace scenes {

/// The line at the foot of every screen that tells the player when progress is not being kept
/// (a full disk, a read-only folder, another game on the same files), up until a save lands. The
/// text is there only while something is wrong, so a game that saves shows nothing.
class SaveNotice {
 public:
  /// From now on every scene of the game shows the notice when saves fail.
  static void watch(platform::Game& game);

  /// Writes the game's current save notice in the scene, creating its text when needed.
  static void show(platform::Scene& scene);

  static constexpr const char* kName = "savenotice";
};

}  // namespace scenes
