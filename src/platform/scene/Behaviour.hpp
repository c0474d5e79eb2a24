#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Bounds.hpp"
#include "platform/base/Vec2.hpp"
#include "platform/physics/Contact.hpp"

namespace platform {

class Game;
class GameObject;
class Input;
class Log;
class PrefsStore;
class Scene;

/// Game code attached to one scene object. The engine calls it on its one main thread only, and
/// never from inside Box2D's advance, so every callback may do all of this:
/// - create objects and behaviours: a new behaviour gets its onCreate before its own first step
///   or frame, and no step or frame of the pass under way;
/// - find objects by name, move them (a body moves at once), set velocities, add forces;
/// - switch colliders off and on: ray casts see it at once, Box2D just before the next advance;
/// - activate and deactivate objects: the change counts from the next behaviour called, so an
///   object switched off later in scene order misses this pass;
/// - start sequences, ask for a scene load or a quit: both wait for the end of the frame (or of
///   the load's creation pass), and what is left of it still runs in the old scene.
/// No callback may destroy objects, hold an object or behaviour past its scene (a load ends them
/// all), block, start a thread, or run the loop itself (Game::runFrame, Scene::physicsStep).
class Behaviour {
 public:
  virtual ~Behaviour() = default;

  /// Runs once, before this behaviour's first physics step and frame: at scene load in scene
  /// order, or when its object first becomes active. Other objects' onCreate may not have run yet,
  /// so it may find them but not rely on what their own onCreate sets up.
  virtual void onCreate() {}
  /// Runs once per frame, after the frame's physics steps, in scene order. An override never
  /// calls this default: it tells the loop the behaviour has nothing to do in frames.
  virtual void onFrame() { framesUnused_ = true; }
  /// Runs before every physics advance, in scene order. A force added here acts at that advance.
  /// An override never calls this default: it tells the loop the behaviour has no step of its own.
  virtual void onPhysicsStep() { stepsUnused_ = true; }
  /// Runs after an advance for each contact that began during it, once for each of the two objects
  /// (the contact's points last only for the call). Forces and velocities set here act at the next
  /// advance; an object deactivated here gets none of this advance's reports still to come.
  virtual void onContactBegin(const Contact&) {}

  bool enabled = true;

  GameObject& gameObject() const { return *object_; }
  Scene& scene() const;
  Game& game() const;
  Input& input() const;
  Log& log() const;
  PrefsStore& prefs() const;
  /// The pointer's screen position in world coordinates at depth 0, through the scene's camera.
  Vec2 pointerWorld() const;
  /// The class name, for state dumps.
  std::string typeName() const;
  /// Where a press works this behaviour's control now, in world coordinates; nothing for one that
  /// takes no presses. Each control declares its own, and the layout checks read them from here.
  virtual std::optional<Bounds> pressZone() const { return std::nullopt; }

  // Engine bookkeeping.
  void bind(GameObject& object) { object_ = &object; }
  bool created() const { return created_; }
  void markCreated() { created_ = true; }
  /// The default onFrame or onPhysicsStep ran: calling it again would do nothing.
  bool framesUnused() const { return framesUnused_; }
  bool stepsUnused() const { return stepsUnused_; }

 private:
  GameObject* object_ = nullptr;
  bool created_ = false;
  bool framesUnused_ = false;
  bool stepsUnused_ = false;
};

}  // namespace platform
