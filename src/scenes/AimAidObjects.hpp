#pragma once

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

namespace scenes {

/// The table's aim aid: the holder "aimaid" carrying its behaviour, and under it the ghost cue
/// ball and the two stubs, all hidden until an aim shows. Built after the cue, so the aid follows
/// the aim line the cue has placed in the same frame.
struct AimAidObjects {
  static void build(platform::Scene& s, platform::GameObject& boundaryHolder, platform::GameObject& red,
                    platform::GameObject& yellow);
};

}  // namespace scenes
