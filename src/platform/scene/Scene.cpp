#include "platform/scene/Scene.hpp"

#include <box2d/box2d.h>

#include "platform/scene/Behaviour.hpp"
#include "platform/scene/Collider.hpp"
#include "platform/scene/Game.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/RigidBody.hpp"

namespace platform {

Scene::Scene(Game& game, std::string name) : game_(game), name_(std::move(name)) {}

Scene::~Scene() = default;

GameObject& Scene::createObject(std::string name, GameObject* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name), parent));
  return *objects_.back();
}

GameObject* Scene::find(std::string_view name) const {
  auto slash = name.find('/');
  std::string_view first = name.substr(0, slash);
  for (auto& o : objects_) {
    if (o->name() != first) continue;
    if (slash == std::string_view::npos) return o.get();
    if (o->parent()) continue;
    if (GameObject* found = o->findChild(name.substr(slash + 1))) return found;
  }
  return nullptr;
}

void Scene::startSequence(Sequence sequence) { sequences_.start(std::move(sequence), game_.time()); }

void Scene::registerBehaviour(Behaviour& behaviour) {
  behaviours_.push_back(&behaviour);
  uncreated_.push_back(&behaviour);
  steppers_.push_back(&behaviour);
  framers_.push_back(&behaviour);
  uncreatedMayStart_ = true;
}

void Scene::createPending() {
  started_ = true;
  // A behaviour not created yet waits for its object to be active in the hierarchy, which only
  // switching an object on can bring about: until then there is nothing new to look at.
  if (!uncreatedMayStart_) return;
  uncreatedMayStart_ = false;
  // Only the behaviours not created yet are looked at, in scene order; most of a scene is created
  // at load, and this runs before every step and frame. Index loop: onCreate may create objects
  // and behaviours, which join the end of the list.
  for (std::size_t i = 0; i < uncreated_.size(); ++i) {
    Behaviour* b = uncreated_[i];
    if (!b->created() && b->gameObject().activeInHierarchy()) {
      b->markCreated();
      b->onCreate();
    }
  }
  std::erase_if(uncreated_, [](const Behaviour* b) { return b->created(); });
}

template <class Skip, class F>
void Scene::forEachLive(std::vector<Behaviour*>& list, Skip&& skip, F&& call) {
  // Index loop over the count at the start: a callback may create behaviours, which join the end
  // of the list and are first called next time.
  std::size_t count = list.size();
  bool leaving = false;
  for (std::size_t i = 0; i < count; ++i) {
    Behaviour* b = list[i];
    if (!b->enabled || !b->gameObject().activeInHierarchy()) continue;
    if (!b->created()) {
      b->markCreated();
      b->onCreate();
    }
    call(*b);
    leaving = leaving || skip(*b);
  }
  if (leaving) std::erase_if(list, [&skip](const Behaviour* b) { return skip(*b); });
}

void Scene::physicsStep() {
  createPending();
  forEachLive(
      steppers_, [](const Behaviour& b) { return b.stepsUnused(); }, [](Behaviour& b) { b.onPhysicsStep(); });
  prepareBodies();
  const std::vector<Physics::Began>& began = physics_.advance();
  for (GameObject* o : moving_) o->pullFromBody();
  for (const auto& b : began) deliver(b);
}

void Scene::registerBody(GameObject& object) {
  bodies_.push_back(&object);
  bodyActivityChanged_ = true;
  // A body keeps the kind it was made with.
  if (object.rigidBody()->body()->GetType() != b2_staticBody) moving_.push_back(&object);
}

void Scene::prepareBodies() {
  // Only switching an object on or off changes whether its body takes part.
  if (bodyActivityChanged_) {
    bodyActivityChanged_ = false;
    for (GameObject* o : bodies_) {
      bool active = o->activeInHierarchy();
      if (o->rigidBody() && o->rigidBody()->body()->IsEnabled() != active) o->rigidBody()->body()->SetEnabled(active);
    }
  }
  physics_.syncShapes();
  for (GameObject* o : moving_) {
    Physics::roll(*o->rigidBody()->body(), o->rigidBody()->rollingResistance());
    o->rememberStepStart();
  }
}

void Scene::deliver(const Physics::Began& began) {
  auto tell = [](GameObject& self, GameObject& other, const ContactPoints& points) {
    Contact contact{&other, points};
    for (std::size_t i = 0; i < self.behaviours().size(); ++i) {
      Behaviour& b = *self.behaviours()[i];
      if (b.enabled && b.created() && self.activeInHierarchy()) b.onContactBegin(contact);
    }
  };
  ContactPoints towardA = began.points;
  for (auto& p : towardA) p.normal = p.normal * -1.0f;
  GameObject& a = Collider::of(*began.a).owner();
  GameObject& b = Collider::of(*began.b).owner();
  tell(a, b, towardA);
  tell(b, a, began.points);
}

void Scene::frame() {
  createPending();
  forEachLive(
      framers_, [](const Behaviour& b) { return b.framesUnused(); }, [](Behaviour& b) { b.onFrame(); });
}

}  // namespace platform
