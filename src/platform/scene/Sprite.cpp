/*
 * Turns a picture's pixel size, read from the game's assets, into world-space size and bounds. The
 * pixel size is kept from when the asset is set, while scale, rotation and position are read from
 * the owner at each call, so the bounds follow the object without an update step.
 */
#include "platform/scene/Sprite.hpp"

#include <cmath>
#include <numbers>

#include "platform/base/Trig.hpp"
#include "platform/scene/Game.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"

namespace platform {

Sprite::Sprite(GameObject& owner, std::string asset) : owner_(owner) { setAsset(std::move(asset)); }

void Sprite::setAsset(std::string asset) {
  // Looked up first, because the move below empties the name.
  pixels_ = owner_.scene().game().assets().spritePixels(asset);
  asset_ = std::move(asset);
}

void Sprite::alsoShows(std::string asset) {
  owner_.scene().game().assets().spritePixels(asset);  // a missing picture fails now, with the scene
  alternates_.push_back(std::move(asset));
}

Vec2 Sprite::worldSize() const {
  Vec2 s = owner_.scale();
  Vec2 p = region_.empty() ? pixels_ : Vec2{region_.width, region_.height};
  return {p.x / kPixelsPerUnit * std::abs(s.x), p.y / kPixelsPerUnit * std::abs(s.y)};
}

Bounds Sprite::visibleBounds() const {
  Vec2 size = worldSize();
  float r = owner_.rotation().z * std::numbers::pi_v<float> / 180.0f;
  float c = std::abs(Trig::cos(r)), s = std::abs(Trig::sin(r));
  // The upright box round the turned rectangle: 2 by 1 units at 90 degrees gives half extents of
  // 0.5 by 1.
  Vec2 half{(size.x * c + size.y * s) / 2, (size.x * s + size.y * c) / 2};
  Vec2 center = owner_.position().xy();
  if (!region_.empty()) {
    // From the whole picture's centre to the part's, y up, then scaled and turned with the object.
    Vec2 k = owner_.scale();
    // At scale 1, a 100-pixel-wide part at x = 0 of a 300-pixel picture lies (0 + 50 - 150) / 100
    // = -1 unit from the centre.
    float dx = (region_.x + region_.width / 2 - pixels_.x / 2) / kPixelsPerUnit * std::abs(k.x);
    float dy = -(region_.y + region_.height / 2 - pixels_.y / 2) / kPixelsPerUnit * std::abs(k.y);
    float cr = Trig::cos(r), sr = Trig::sin(r);
    center = {center.x + dx * cr - dy * sr, center.y + dx * sr + dy * cr};
  }
  return {center, half};
}

}  // namespace platform
