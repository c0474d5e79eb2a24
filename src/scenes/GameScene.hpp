#pragma once

namespace platform {
class Scene;
}

namespace scenes {

/// "GameScene": the carom table seen from above, the balls, the cue and aim line, the power
/// slider, the spin selector and its overlay, the HUD, the level arrows and the notices.
struct GameScene {
  static void build(platform::Scene& scene);
};

}  // namespace scenes
