#include "platform/sdl/DrawList.hpp"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"

namespace platform {

namespace {

constexpr std::size_t kKinds = 4;  // a sprite, an image, a line and a text on one object

struct Keyed {
  int order;
  float z;
  int serial;
  DrawItem item;

  auto key() const { return std::make_tuple(order, -z, serial, item.kind); }
};

void addEnabled(std::vector<Keyed>& out, const GameObject& o) {
  float z = o.position().z;
  if (std::isnan(z)) z = 0;  // a NaN would leave the order undefined, and std::sort with it
  auto add = [&](DrawItem::Kind kind, int order) { out.push_back({order, z, o.serial(), {kind, &o}}); };
  if (o.sprite() && o.sprite()->enabled) add(DrawItem::Kind::Sprite, o.sprite()->sortingOrder);
  if (o.image() && o.image()->enabled) add(DrawItem::Kind::Image, o.image()->sortingOrder);
  if (o.line() && o.line()->enabled) add(DrawItem::Kind::Line, o.line()->sortingOrder);
  if (o.text() && o.text()->enabled) add(DrawItem::Kind::Text, o.text()->sortingOrder);
}

}  // namespace

const std::vector<DrawItem>& DrawList::collect(const Scene& scene) {
  thread_local std::vector<Keyed> keyed;
  thread_local std::vector<DrawItem> items;
  keyed.clear();
  items.clear();
  // Room for every component of every object at once, so that the busiest frame (an overlay
  // opened over the table) finds it there.
  keyed.reserve(scene.objects().size() * kKinds);
  items.reserve(scene.objects().size() * kKinds);
  for (const auto& object : scene.objects())
    if (object->activeInHierarchy()) addEnabled(keyed, *object);
  std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.key() < b.key(); });
  for (const auto& k : keyed) items.push_back(k.item);
  return items;
}

const std::vector<DrawItem>& DrawList::everyPicture(const Scene& scene) {
  thread_local std::vector<DrawItem> items;
  items.clear();
  for (const auto& object : scene.objects()) {
    if (object->sprite()) items.push_back({DrawItem::Kind::Sprite, object.get()});
    if (object->image()) items.push_back({DrawItem::Kind::Image, object.get()});
  }
  return items;
}

}  // namespace platform
