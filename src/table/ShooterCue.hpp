#pragma once

#include "platform/scene/Behaviour.hpp"

namespace table {

/// The power slider: pressed while the balls rest, pulled down and let go (or dragged off to the
/// side), it sets the stroke's strength and asks the shot cycle for the stroke.
class ShooterCue : public platform::Behaviour {
 private:
  bool hitMode = false;
  platform::Vec2 shooterSize;
  float maxY = 0;
  float minY = 0;
  float perCentForce = 0;

 public:
  /// Measures the slider and fixes its travel from where it stands.
  void onCreate() override;
  /// Press, side exit, follow, release; a fire writes the shot state for the next physics step.
  void onFrame() override;
  /// Three half widths to either side, from the slider's lower edge to half its height above it.
  std::optional<platform::Bounds> pressZone() const override;

  float strength() const { return perCentForce; }

 private:
  void fire(float pointerY, bool sideExit);
};

}  // namespace table
