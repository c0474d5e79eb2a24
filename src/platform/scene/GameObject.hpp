#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Vec2.hpp"
#include "platform/physics/PhysicsMaterial.hpp"
#include "platform/scene/Collider.hpp"
#include "platform/scene/Image.hpp"
#include "platform/scene/LineDrawing.hpp"
#include "platform/scene/RigidBody.hpp"
#include "platform/scene/Sprite.hpp"
#include "platform/scene/Text.hpp"

namespace platform {

class Behaviour;
class Scene;
class SoundPlayer;

/// A named object of a scene: a place in the hierarchy, a transform, an active flag, the
/// components that draw it or give it a body, and the behaviours that act for it.
class GameObject {
 public:
  GameObject(Scene& scene, std::string name, GameObject* parent);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  Scene& scene() const { return scene_; }
  GameObject* parent() const { return parent_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  GameObject* child(int index) const;
  /// A direct child by name, or a path of names joined by "/".
  GameObject* findChild(std::string_view name) const;
  /// Names from the root joined by "/".
  std::string path() const;

  // Transform. position() and rotation() are in world space; a parent carries its children.
  Vec3 position() const {
    // A root object's place is its own (+ 0.0f as for a child: a -0 comes out as 0 either way).
    if (!parent_) return {local_.x, local_.y, local_.z + 0.0f};
    return childPosition();
  }
  void setPosition(Vec3 world);
  Vec3 localPosition() const { return local_; }
  void setLocalPosition(Vec3 local);
  /// Euler angles in degrees; only z turns a 2D object.
  Vec3 rotation() const;
  void setRotation(Vec3 eulerDegrees);
  Vec2 scale() const;  // world scale
  Vec2 localScale() const { return scale_; }
  void setLocalScale(Vec2 s) { scale_ = s; }

  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const { return active_ && (!parent_ || parent_->activeInHierarchy()); }
  void setActive(bool active);

  // Components, at most one of each kind.
  Sprite& addSprite(std::string asset);
  Sprite* sprite() const { return sprite_.get(); }
  LineDrawing& addLine();
  LineDrawing* line() const { return line_.get(); }
  Text& addText(std::string text);
  Text* text() const { return text_.get(); }
  /// The first text on this object or below it, depth first.
  Text* findText() const;
  Image& addImage(std::string asset);
  Image* image() const { return image_.get(); }
  RigidBody& addRigidBody(RigidBody::Kind kind);
  RigidBody* rigidBody() const { return body_.get(); }
  Collider& addCircleCollider(float radius, PhysicsMaterial material, float density = 1.0f);
  /// A closed loop through the points (object-local). Box2D's loop is one-sided: wind it
  /// clockwise to keep balls inside.
  Collider& addChainLoop(const std::vector<Vec2>& points, PhysicsMaterial material);
  Collider* collider() const { return collider_.get(); }
  SoundPlayer& addSoundPlayer();
  SoundPlayer* soundPlayer() const { return sound_.get(); }

  template <class T, class... Args>
  T& addBehaviour(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    attach(std::move(owned));
    return ref;
  }
  template <class T>
  T* behaviour() const {
    for (auto& b : behaviours_)
      if (auto* t = dynamic_cast<T*>(b.get())) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Behaviour>>& behaviours() const { return behaviours_; }

  /// Creation order within the scene; breaks ties when drawing.
  int serial() const { return serial_; }

  /// After an advance: take the place Box2D gave the body.
  void pullFromBody();
  /// Before an advance: remember where the body starts it, for drawing between steps.
  void rememberStepStart();
  /// Where to draw the object when the frame falls `alpha` (0..1) of the way from the last
  /// physics step to the next: between the body's last two places. Changes no state.
  Vec3 drawnPosition(double alpha) const;

 private:
  void attach(std::unique_ptr<Behaviour> behaviour);
  b2Body* ensureBody();
  Vec2 parentToWorld(Vec2 local) const;
  Vec3 childPosition() const;

  Scene& scene_;
  std::string name_;
  GameObject* parent_;
  std::vector<GameObject*> children_;
  Vec3 local_;
  Vec3 rotation_;
  Vec2 scale_{1, 1};
  bool active_ = true;
  int serial_;

  std::unique_ptr<Sprite> sprite_;
  std::unique_ptr<LineDrawing> line_;
  std::unique_ptr<Text> text_;
  std::unique_ptr<Image> image_;
  std::unique_ptr<RigidBody> body_;
  b2Body* staticBody_ = nullptr;  // holds the colliders of an object without a rigid body
  Vec2 stepStart_;
  std::unique_ptr<Collider> collider_;
  std::unique_ptr<SoundPlayer> sound_;
  std::vector<std::unique_ptr<Behaviour>> behaviours_;
};

}  // namespace platform
