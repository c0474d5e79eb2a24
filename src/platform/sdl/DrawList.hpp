#pragma once

#include <vector>

namespace platform {

class GameObject;
class Scene;

/// One thing to draw: a component of a kind on an object.
struct DrawItem {
  // Declared in the order that breaks the last tie: on one object, the sprite goes under the text.
  enum class Kind { Sprite, Image, Line, Text };
  Kind kind;
  const GameObject* object;
};

/// What a frame draws, back to front.
class DrawList {
 public:
  /// Every enabled drawing component of the objects active in the hierarchy, by sorting order,
  /// then depth (larger z is farther away, so drawn first), then creation order, then kind.
  /// The list is kept by the calling thread and reused, so a frame allocates nothing once the
  /// scene has settled; it holds until that thread's next collect.
  static const std::vector<DrawItem>& collect(const Scene& scene);
  /// Every sprite and image of the scene, shown now or not (inactive, switched off), in no
  /// particular order: the pictures a scene may draw at all. Kept and reused as `collect`'s list.
  static const std::vector<DrawItem>& everyPicture(const Scene& scene);
};

}  // namespace platform
