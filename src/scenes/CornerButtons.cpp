#include "scenes/CornerButtons.hpp"

#include "menus/Escape.hpp"
#include "menus/ToLeftCorner.hpp"
#include "menus/ToRightCorner.hpp"
#include "platform/scene/Game.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/Sprite.hpp"
#include "scenes/SceneKit.hpp"
#include "scenes/TouchLayout.hpp"

namespace scenes {

using platform::GameObject;
using platform::Scene;

namespace {
// Clear air between the back button and the row beside it.
constexpr float kGap = 0.08f;

// Half the drawn size of a corner plate; both plates are the same size.
platform::Vec2 halfPlate(const Scene& s, float scale) {
  return s.game().assets().spritePixels("buttonback") * (platform::Sprite::kUnitsPerPixel * scale * 0.5f);
}

GameObject& plate(Scene& s, const char* name, float y, float scale) {
  // x is the scene's middle until the button moves itself to its edge on creation.
  return SceneKit::sprite(s, name, name, {s.camera().center.x, y}, CornerButtons::kOrder, scale);
}
}  // namespace

float CornerButtons::topRow(const Scene& s, float scale) {
  return s.camera().center.y + s.camera().worldHeight / 2 - 1.5f * halfPlate(s, scale).y;
}

GameObject& CornerButtons::back(Scene& s, sound::AudioManager& audio, float y, float scale) {
  auto& o = plate(s, "buttonback", y, scale);
  o.addBehaviour<menus::ToLeftCorner>().audioManager = &audio;
  return o;
}

GameObject& CornerButtons::quit(Scene& s, sound::AudioManager& audio, float y, float scale) {
  auto& o = plate(s, "buttonquit", y, scale);
  o.addBehaviour<menus::ToRightCorner>().audioManager = &audio;
  return o;
}

GameObject& CornerButtons::escape(Scene& s) {
  auto& o = s.createObject("Escape");
  o.addBehaviour<menus::Escape>();
  return o;
}

void CornerButtons::add(Scene& s, sound::AudioManager& audio, float rowY, const GameObject& leftmost, float scale) {
  platform::Bounds row = leftmost.sprite()->visibleBounds();
  // Where ToLeftCorner will put the button's right side: its centre 1.5 half widths in from
  // the left edge, plus one half width.
  float leftEdge = TouchLayout(s).safeLeft();
  bool fits = leftEdge + 2.5f * halfPlate(s, scale).x + kGap <= row.center.x - row.extents.x;
  float y = fits ? rowY : topRow(s, scale);
  back(s, audio, y, scale);
  quit(s, audio, y, scale);
  escape(s);
}

}  // namespace scenes
