#include "scenes/SaveNotice.hpp"

#include "menus/SceneNames.hpp"
#include "platform/scene/Game.hpp"
#include "platform/scene/Scene.hpp"
#include "scenes/SceneKit.hpp"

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

platform::GameObject& create(platform::Scene& scene, const std::string& notice) {
  const platform::Camera& camera = scene.camera();
  float h = camera.worldHeight;
  platform::GameObject* title = scene.find("title");
  if (scene.name() == menus::SceneNames::kLevel && title) {
    platform::Vec2 at{camera.center.x + SceneKit::visibleWidth(scene) / 2 - kFromRightEdge * h, title->position().y};
    return SceneKit::text(scene, SaveNotice::kName, notice, at, kBesideTitleHeight * h, nullptr,
                          platform::Text::Align::Right);
  }
  platform::Vec2 at{camera.center.x, camera.center.y - h / 2 + kFromFoot * h};
  return SceneKit::text(scene, SaveNotice::kName, notice, at, kHeight * h);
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
}

}  // namespace scenes
