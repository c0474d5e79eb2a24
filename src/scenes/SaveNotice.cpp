#include "scenes/SaveNotice.hpp"

#include <algorithm>

#include "menus/SceneNames.hpp"
#include "platform/scene/Game.hpp"
#include "platform/scene/Scene.hpp"
#include "scenes/SceneKit.hpp"
#include "scenes/TouchLayout.hpp"

namespace scenes {

namespace {
// Over everything the scenes draw (the spin overlay is 50 to 52), in a warm red that reads
// on the dark hall and on the cloth alike.
constexpr int kOrder = 60;
constexpr platform::Color kWarning{1.0f, 0.62f, 0.5f, 1};
// Of the screen's height: the line's glyphs, and how far up from the foot its middle sits,
// below the table's rail and the menu's buttons.
constexpr float kHeight = 0.026f;
constexpr float kFromFoot = 0.022f;
// The stage cards reach down to the foot of their screen: there the line goes right of the
// title, smaller, clear of the title and of the back button.
constexpr float kBesideTitleHeight = 0.018f;
constexpr float kFromRightEdge = 0.03f;

constexpr const char* kTitle = "title";

/// On a phone the stage select has no room beside its title for a readable line: the line takes
/// the title's place while it shows, and the cards below still name their cities.
bool replacesTitle(const platform::Scene& scene, const TouchLayout& touch) {
  return scene.name() == menus::SceneNames::kLevel && touch.phone();
}

platform::GameObject& create(platform::Scene& scene, const std::string& notice) {
  const platform::Camera& camera = scene.camera();
  float h = camera.worldHeight;
  // On a phone the line is read at arm's length, and kept off the notch and the home bar.
  TouchLayout touch(scene);
  auto readable = [&](float height) {
    return touch.phone() ? std::max(height, touch.units(TouchLayout::kText)) : height;
  };
  platform::GameObject* title = scene.find(kTitle);
  if (title && replacesTitle(scene, touch))
    return SceneKit::text(scene, SaveNotice::kName, notice, title->position().xy(), readable(kBesideTitleHeight * h));
  if (scene.name() == menus::SceneNames::kLevel && title) {
    platform::Vec2 at{camera.center.x + SceneKit::visibleWidth(scene) / 2 - kFromRightEdge * h, title->position().y};
    return SceneKit::text(scene, SaveNotice::kName, notice, at, kBesideTitleHeight * h, nullptr,
                          platform::Text::Align::Right);
  }
  float height = readable(kHeight * h);
  float foot = touch.phone() ? touch.safeBottom() : camera.center.y - h / 2;
  platform::Vec2 at{camera.center.x, foot + std::max(kFromFoot * h, 0.75f * height)};
  return SceneKit::text(scene, SaveNotice::kName, notice, at, height);
}

}  // namespace

void SaveNotice::watch(platform::Game& game) { game.onSaveHealth = &SaveNotice::show; }

void SaveNotice::show(platform::Scene& scene) {
  std::string notice = scene.game().saveHealth().notice();
  platform::GameObject* line = scene.find(kName);
  if (!line) {
    if (notice.empty()) return;
    line = &create(scene, notice);
    line->text()->color = kWarning;
    line->text()->sortingOrder = kOrder;
  }
  line->text()->text = notice;
  line->setActive(!notice.empty());
  platform::GameObject* title = scene.find(kTitle);
  if (title && replacesTitle(scene, TouchLayout(scene))) title->setActive(notice.empty());
}

}  // namespace scenes
