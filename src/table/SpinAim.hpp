#pragma once

#include "platform/scene/Behaviour.hpp"

namespace platform {
class GameObject;
}

namespace table {

class CueBall;

/// The spin selector: a press on it opens a large cue ball with a cross that follows the pointer;
/// where the cross sits chooses the spin's direction and strength, written into the cue ball.
class SpinAim : public platform::Behaviour {
 private:
  platform::Vec2 buttonSize;
  platform::Vec2 ballSize;
  bool spinAimMode = false;

 public:
  platform::GameObject* cross = nullptr;
  platform::GameObject* aimBall = nullptr;
  CueBall* cueBall = nullptr;

 private:
  float spinAngle = 0;
  float spinValue = 0;

 public:
  platform::GameObject* smallCross = nullptr;

  /// Measures the selector's picture once.
  void onCreate() override;
  /// Opens, follows and closes the overlay; writes the choice into the cue ball at once.
  void onFrame() override;
  /// 1.1 half widths to either side, one half height up and down.
  std::optional<platform::Bounds> pressZone() const override;

  float chosenAngle() const { return spinAngle; }
  float chosenValue() const { return spinValue; }

 private:
  void open(platform::Vec3 p);
  void follow(platform::Vec2 pointer);
  void placeMarker(platform::Vec3 p);
  platform::GameObject* overlayChild(const char* name) const;
};

}  // namespace table
