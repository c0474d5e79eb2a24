#pragma once

namespace platform {
class Scene;
}

namespace scenes {

/// The engine's demo: balls bouncing in a box and a button that quits.
struct DemoScene {
  static void build(platform::Scene& scene);
};

}  // namespace scenes
