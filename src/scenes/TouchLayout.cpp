/*
 * Divides the screen size and safe-area insets by the pixel ratio once, when built, then turns CSS
 * pixels into world units from the camera as it stands at each call. The camera must therefore be
 * fitted before units or safe edges are used to place anything.
 */
#include "scenes/TouchLayout.hpp"

#include <algorithm>

#include "platform/scene/Game.hpp"
#include "platform/scene/Scene.hpp"
#include "scenes/SceneKit.hpp"

namespace scenes {

TouchLayout::TouchLayout(const platform::Scene& s) : scene_(s) {
  const platform::Input& in = s.game().input();
  double given = in.pixelRatio();
  ratio_ = given > 0 ? given : 1;
  float width = static_cast<float>(in.screenWidth() / ratio_);
  cssHeight_ = static_cast<float>(in.screenHeight() / ratio_);
  // Tests the ratio as given, since the fallback of 1 would let a small window of unknown ratio
  // pass for a phone. A height of 1170 pixels at ratio 3 is 390 CSS pixels, under the limit.
  phone_ = given > 0 && width >= cssHeight_ && cssHeight_ < kPhoneShortSide;
  platform::SafeArea a = in.safeArea();
  left_ = static_cast<float>(a.left / ratio_);
  right_ = static_cast<float>(a.right / ratio_);
  top_ = static_cast<float>(a.top / ratio_);
  bottom_ = static_cast<float>(a.bottom / ratio_);
}

void TouchLayout::fitCamera(platform::Scene& s, float width, float height, platform::Vec2 center) {
  TouchLayout touch(s);
  if (!touch.phone()) return SceneKit::fitCamera(s, width, height, center);
  const platform::Input& in = s.game().input();
  float cssWidth = touch.cssHeight_ * static_cast<float>(in.screenWidth()) / static_cast<float>(in.screenHeight());
  // The tighter axis sets the scale. On an 844 by 390 screen with insets of 47 left and right and
  // 21 below, a 16 by 9 box gets min(369 / 9, 750 / 16) = 41 CSS pixels per unit, so worldHeight
  // is about 9.5 and the camera's centre drops by about 0.26.
  float perUnit = std::min((touch.cssHeight_ - touch.top_ - touch.bottom_) / height,
                           (cssWidth - touch.left_ - touch.right_) / width);
  s.camera().worldHeight = touch.cssHeight_ / perUnit;
  // The safe area's middle, not the screen's, goes on the content's centre.
  s.camera().center = {center.x - (touch.left_ - touch.right_) / 2 / perUnit,
                       center.y - (touch.bottom_ - touch.top_) / 2 / perUnit};
}

float TouchLayout::units(float css) const { return css * scene_.camera().worldHeight / cssHeight_; }

float TouchLayout::safeLeft() const {
  const platform::Input& in = scene_.game().input();
  float halfWidth =
      scene_.camera().worldHeight * static_cast<float>(in.screenWidth()) / static_cast<float>(in.screenHeight()) / 2;
  return scene_.camera().center.x - halfWidth + units(left_);
}

float TouchLayout::safeRight() const {
  const platform::Input& in = scene_.game().input();
  float halfWidth =
      scene_.camera().worldHeight * static_cast<float>(in.screenWidth()) / static_cast<float>(in.screenHeight()) / 2;
  return scene_.camera().center.x + halfWidth - units(right_);
}

float TouchLayout::safeTop() const { return scene_.camera().center.y + scene_.camera().worldHeight / 2 - units(top_); }

float TouchLayout::safeBottom() const {
  return scene_.camera().center.y - scene_.camera().worldHeight / 2 + units(bottom_);
}

}  // namespace scenes
