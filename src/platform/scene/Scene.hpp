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
  bool started() const { return started_; }

 private:
  template <class Skip, class F>
  void forEachLive(Skip&& skip, F&& call);
  void deliver(const Physics::Began& began);

  Game& game_;
  std::string name_;
  // Declared before the objects: bodies and fixtures belong to the world, which must outlive them.
  Physics physics_;
  Camera camera_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Behaviour*> behaviours_;
  std::vector<Behaviour*> uncreated_;  // in scene order; some may have been created since
  SequenceRunner sequences_;           // last: sequences end before the objects they point at
  bool started_ = false;
};

}  // namespace platform
