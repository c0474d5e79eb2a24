#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/physics/Physics.hpp"
#include "platform/scene/Camera.hpp"
#include "platform/scene/SequenceRunner.hpp"

namespace platform {

class Behaviour;
class Game;
class GameObject;

/// One loaded scene: its objects in creation order (the scene order), its physics world, its
/// camera and its running sequences. Everything ends with it.
class Scene {
 public:
  Scene(Game& game, std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  Game& game() const { return game_; }
  Physics& physics() { return physics_; }
  const Physics& physics() const { return physics_; }
  Camera& camera() { return camera_; }
  const Camera& camera() const { return camera_; }

  /// A new named object; under parent when given, else at the root. Allowed at any time outside
  /// a Box2D advance.
  GameObject& createObject(std::string name, GameObject* parent = nullptr);
  /// The first object of that name in scene order, active or not; a "/" path starts at a root.
  GameObject* find(std::string_view name) const;
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

  /// Starts a timed sequence now; it runs up to its first wait at once.
  void startSequence(Sequence sequence);
  SequenceRunner& sequences() { return sequences_; }

  // The loop's steps, called by Game.
  void createPending();
  void physicsStep();
  void frame();
  void registerBehaviour(Behaviour& behaviour);
  /// An object was switched on or off: bodies under it join or leave the world at the next
  /// advance, and once on, behaviours under it that wait for it may be created.
  void activityChanged(bool on) {
    bodyActivityChanged_ = true;
    if (on) uncreatedMayStart_ = true;
  }
  /// An object with a body of its own: it takes part in every advance while it is active.
  void registerBody(GameObject& object);
  bool started() const { return started_; }

 private:
  /// Calls every enabled, active behaviour of the list, in scene order, creating any not created
  /// yet; one whose callback turns out to be the default one (`skip`) leaves the list for good.
  template <class Skip, class F>
  void forEachLive(std::vector<Behaviour*>& list, Skip&& skip, F&& call);
  void deliver(const Physics::Began& began);
  /// Brings every body's activity in line, slows the moving ones by their cloth and notes where
  /// they start the advance.
  void prepareBodies();

  Game& game_;
  std::string name_;
  // Declared before the objects: bodies and fixtures belong to the world, which must outlive them.
  Physics physics_;
  std::vector<GameObject*> bodies_;
  std::vector<GameObject*> moving_;  // those of bodies_ that are not static: only they move
  bool bodyActivityChanged_ = true;
  Camera camera_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Behaviour*> behaviours_;
  std::vector<Behaviour*> uncreated_;  // in scene order; some may have been created since
  bool uncreatedMayStart_ = false;     // one joined, or an object was switched on, since the last look
  // In scene order, the behaviours still called every physics step and every frame: most of a
  // scene does nothing there, and a step need not look at it at all.
  std::vector<Behaviour*> steppers_;
  std::vector<Behaviour*> framers_;
  SequenceRunner sequences_;  // last: sequences end before the objects they point at
  bool started_ = false;
};

}  // namespace platform
