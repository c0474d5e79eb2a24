#pragma once

#include "platform/base/Vec2.hpp"

namespace platform {
class Scene;
}

namespace scenes {

/// What a finger and an eye need on the screen a scene is laid out for, in CSS pixels (the
/// browser's, a desktop display's 1/96 inch), turned into world units at the scene's camera. A
/// phone-sized screen gets touch-sized controls; a screen whose pixel ratio nobody gave, or a
/// larger one, keeps the desktop layout.
class TouchLayout {
 public:
  static constexpr float kZone = 48;    // a finger's touch zone, both ways
  static constexpr float kGap = 8;      // between zones, and from the screen's edge
  static constexpr float kIcon = 32;    // a drawn icon a finger aims at
  static constexpr float kText = 12;    // the smallest text
  static constexpr float kFigure = 16;  // the HUD's figures
  static constexpr float kPhoneShortSide = 500;

  explicit TouchLayout(const platform::Scene& s);

  /// A landscape screen whose short side is under kPhoneShortSide CSS pixels, pixel ratio known.
  bool phone() const { return phone_; }
  /// The screen's height in CSS pixels (its pixels where the ratio is not known).
  float cssHeight() const { return cssHeight_; }
  /// The safe area's insets in CSS pixels.
  float insetLeft() const { return left_; }
  float insetRight() const { return right_; }
  float insetTop() const { return top_; }
  float insetBottom() const { return bottom_; }

  /// Fits a box of world content (width, height) centred on `center` into the safe area of a
  /// phone, as SceneKit::fitCamera fits it into the whole of a desktop's screen.
  static void fitCamera(platform::Scene& s, float width, float height, platform::Vec2 center);

  /// World units that `css` CSS pixels take at the scene's camera as it is now.
  float units(float css) const;
  /// The world x of the safe area's left and right edges, and y of its top and bottom, now.
  float safeLeft() const;
  float safeRight() const;
  float safeTop() const;
  float safeBottom() const;

 private:
  const platform::Scene& scene_;
  bool phone_ = false;
  double ratio_ = 1;
  float cssHeight_ = 0;
  float left_ = 0, right_ = 0, top_ = 0, bottom_ = 0;
};

}  // namespace scenes
