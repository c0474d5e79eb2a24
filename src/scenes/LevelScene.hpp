#pragma once

namespace platform {
class Scene;
}

namespace scenes {

/// "LevelScene", the stage select screen: 24 stage cards with their cities and scores, each a
/// button into the Campaign, the back corner button and the back key.
struct LevelScene {
  static void build(platform::Scene& scene);
};

}  // namespace scenes
