#pragma once

#include <array>
#include <cstddef>

#include "platform/base/Vec2.hpp"

namespace bench {

/// What the player's pointer does for one shot, frame by frame, in world coordinates: aim by
/// pressing on the cloth and dragging, on some shots set spin on the selector, then pull the
/// power slider and let go. Fixed in size, so playing it allocates nothing.
class ShotScript {
 public:
  enum class Phase { Aim, Spin, Stroke };
  struct Touch {
    enum Kind { Press, Move, Release } kind;
    platform::Vec2 at;
    Phase phase;
  };

  /// Shot number `shot` of the session with the cue ball at `cueBall` and the red ball at `red`:
  /// every other shot aims near the red ball (so some shots score), the rest all round the
  /// table; the aim, the spin and the strength are dealt from the shot number, so every run plays
  /// the same session. `sliderTop` and `sliderBottom` are the heights where the slider gives no
  /// strength and full strength.
  ShotScript(int shot, platform::Vec2 cueBall, platform::Vec2 red, float sliderTop, float sliderBottom);

  std::size_t size() const { return count_; }
  const Touch& operator[](std::size_t i) const { return touches_[i]; }

 private:
  void add(Touch::Kind kind, platform::Vec2 at, Phase phase);

  std::array<Touch, 24> touches_{};
  std::size_t count_ = 0;
};

}  // namespace bench
