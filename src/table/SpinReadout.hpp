#pragma once

#include "platform/scene/Behaviour.hpp"

namespace table {

class CueBall;

/// A line over the spin overlay's large ball that names the spin chosen, "Spin 60% top left",
/// so it reads while the finger covers the cross.
class SpinReadout : public platform::Behaviour {
 public:
  /// The cue ball whose spin it names, set in the scene.
  const CueBall* cueBall = nullptr;

  /// Names the cue ball's spin as it is now; runs after the selector's own frame.
  void onFrame() override;

 private:
  int shownAngle_ = -1, shownPercent_ = -1;
};

}  // namespace table
