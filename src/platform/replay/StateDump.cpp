#include "platform/replay/StateDump.hpp"

#include <nlohmann/json.hpp>

#include "platform/scene/Behaviour.hpp"
#include "platform/scene/Game.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"

namespace platform {

namespace {

nlohmann::json objectJson(const GameObject& o, double now, bool phone) {
  nlohmann::json j;
  j["name"] = o.name();
  j["path"] = o.path();
  j["active"] = o.activeInHierarchy();
  auto& names = j["behaviours"] = nlohmann::json::array();
  for (auto& b : o.behaviours()) names.push_back(b->typeName());
  Vec3 p = o.position();
  j["x"] = p.x;
  j["y"] = p.y;
  j["z"] = p.z;
  j["rotation"] = o.rotation().z;
  if (Sprite* s = o.sprite()) {
    Bounds b = s->visibleBounds();
    j["halfWidth"] = b.extents.x;
    j["halfHeight"] = b.extents.y;
    j["sprite"] = s->asset();
    j["spriteEnabled"] = s->enabled;
  }
  if (Text* t = o.text()) {
    j["text"] = t->text;
    // With a pixel ratio, so a tool can tell how large a text shows in CSS pixels.
    if (phone) j["textHeight"] = t->height;
  }
  if (Image* i = o.image()) j["alpha"] = i->alpha(now);
  if (RigidBody* r = o.rigidBody()) {
    Vec2 v = r->velocity();
    j["velocityX"] = v.x;
    j["velocityY"] = v.y;
  }
  if (LineDrawing* l = o.line()) {
    j["lineEnabled"] = l->enabled;
    auto& pts = j["linePoints"] = nlohmann::json::array();
    for (Vec3 q : l->points()) pts.push_back({q.x, q.y});
  }
  return j;
}

}  // namespace

nlohmann::json StateDump::of(Game& game) {
  nlohmann::json j;
  Scene* scene = game.scene();
  j["scene"] = scene ? scene->name() : "";
  j["time"] = game.time();
  j["prefs"] = game.prefs().snapshot();
  // Only where it was given, so the dumps of a run without one read as they always have.
  double ratio = game.input().pixelRatio();
  if (ratio > 0) j["pixelRatio"] = ratio;
  auto& objects = j["objects"] = nlohmann::json::array();
  if (scene)
    for (auto& o : scene->objects()) objects.push_back(objectJson(*o, game.time(), ratio > 0));
  return j;
}

}  // namespace platform
