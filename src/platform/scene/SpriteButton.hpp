#pragma once

#include <optional>

#include "platform/scene/Behaviour.hpp"

namespace platform {

/// An on-screen button: a sprite whose behaviour tests the pointer against the sprite's own
/// rectangle once per frame. A press inside arms it for good, and a release inside an armed button
/// is a click, which runs the button's action. The hit rectangle is the sprite's half extents,
/// measured once on creation, times the button's hit factor; its edges are outside.
class SpriteButton : public Behaviour {
 protected:
  /// Half extents of the button's own sprite, measured on creation.
  Vec2 buttonSize;
  /// A press started inside the button; never cleared while the scene lives.
  bool withinButton = false;

 public:
  explicit SpriteButton(float hitFactor) : hitFactor_(hitFactor) {}

  /// Measures the button's picture. A button that overrides it calls this first.
  void onCreate() override;
  /// The press-and-release test, and the action on a completed click; also the pressed look.
  void onFrame() final;
  /// The hit rectangle where the button stands now.
  std::optional<Bounds> pressZone() const override;

  /// Whether a world point lies inside a rectangle centred on c with half extents factor × size.
  static bool inside(Vec2 p, Vec3 c, Vec2 size, float factor);

 protected:
  /// Runs in the frame a click completes, as a frame callback; a scene load it asks for ends the
  /// button at the end of the frame, so nothing may be done after asking for one.
  virtual void onClick() = 0;

 private:
  float hitFactor_;
};

}  // namespace platform
