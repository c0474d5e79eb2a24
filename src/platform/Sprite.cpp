/*
 * Ties a picture to its owner object and derives its world size and bounds from the owner's
 * current transform on each call.
 */
#include "platform/Sprite.hpp"

#include <cmath>
#include <numbers>

#include "platform/Game.hpp"
#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"

namespace platform {

namespace {
constexpr float kPixelsPerUnit = 100.0f;
}

Sprite::Sprite(GameObject& owner, std::string asset) : owner_(owner) { setAsset(std::move(asset)); }

void Sprite::setAsset(std::string asset) {
  // Looked up first: if this throws, the previous picture and size both stay.
  pixels_ = owner_.scene().game().assets().spritePixels(asset);
  asset_ = std::move(asset);
}

Vec2 Sprite::worldSize() const {
  Vec2 s = owner_.scale();
  return {pixels_.x / kPixelsPerUnit * std::abs(s.x), pixels_.y / kPixelsPerUnit * std::abs(s.y)};
}

Bounds Sprite::visibleBounds() const {
  Vec2 size = worldSize();
  float r = owner_.rotation().z * std::numbers::pi_v<float> / 180.0f;
  float c = std::abs(std::cos(r)), s = std::abs(std::sin(r));
  // A 200 by 100 pixel picture at scale 1 turned by 90 degrees has half extents 0.5 and 1.
  Vec2 half{(size.x * c + size.y * s) / 2, (size.x * s + size.y * c) / 2};
  return {owner_.position().xy(), half};
}

}  // namespace platform
