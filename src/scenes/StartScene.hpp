#pragma once

namespace platform {
class Scene;
}

namespace scenes {

/// "StartScene", the menu the game opens on: the title, Campaign, Practice and Stages, the sound
/// icon, the quit corner button, and a few balls drifting about behind them.
struct StartScene {
  static void build(platform::Scene& scene);
};

}  // namespace scenes
