#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Log.hpp"
#include "platform/base/Random.hpp"
#include "platform/files/Assets.hpp"
#include "platform/files/DataDir.hpp"
#include "platform/files/PrefsStore.hpp"
#include "platform/files/SaveHealth.hpp"
#include "platform/scene/AudioDevice.hpp"
#include "platform/scene/Haptics.hpp"
#include "platform/scene/Input.hpp"

namespace platform {

class Scene;

/// Where a game instance keeps what it needs from the machine.
struct GameConfig {
  std::filesystem::path prefsFile;
  std::filesystem::path dataDir;
  std::filesystem::path assetsDir;
  std::uint64_t seed = 1;
  /// False when another game holds these files: this one reads them and never writes them.
  bool saves = true;
};

/// One running game: the scene registry, the current scene, the loop and the services the
/// behaviours use. It lives as long as the process; state shared by the objects of a class
/// (`shared<T>()`) lives here and survives scene loads.
class Game {
 public:
  using SceneBuilder = std::function<void(Scene&)>;
  static constexpr double kMaxFrame = 1.0 / 3.0;
  /// The accumulator never holds more than the longest frame and one step, so a stall never
  /// runs a burst of catch-up steps.
  static constexpr double kMaxBacklog = kMaxFrame + 0.02;

  Game(GameConfig config, AudioDevice& audio);
  ~Game();

  void registerScene(std::string name, SceneBuilder builder);
  bool hasScene(std::string_view name) const;
  /// Asks for a scene; it replaces the current one at the end of this frame, or at once when no
  /// frame is running.
  void loadScene(std::string name);
  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  /// One frame of the loop: input, physics steps, frames, sequences, a pending scene change.
  void runFrame(double dt, const InputFrame& input);

  Scene* scene() const { return scene_.get(); }
  double time() const { return time_; }
  /// How far the frame has come toward the next physics step, 0..1: for drawing between steps.
  double stepFraction() const;

  Input& input() { return input_; }
  Log& log() { return log_; }
  PrefsStore& prefs() { return prefs_; }
  DataDir& dataDir() { return dataDir_; }
  Assets& assets() { return assets_; }
  Random& random() { return random_; }
  AudioDevice& audio() { return audio_; }
  Haptics& haptics() { return *haptics_; }
  /// The vibration motor of the device the game runs on; it has none until one is set here, and
  /// the one set must outlive the game.
  void setHaptics(Haptics& haptics) { haptics_ = &haptics; }
  /// Whether the player's progress is being kept, and what to tell the player if not.
  SaveHealth& saveHealth() { return saveHealth_; }
  /// False when another game holds the save files (GameConfig::saves).
  bool saves() const { return saves_; }

  /// Called for every clip that really sounds, with its cue name; and on every scene load.
  std::function<void(std::string_view cue)> onSound;
  std::function<void(std::string_view scene)> onSceneLoaded;
  /// Runs at the end of a frame in which the save health changed, and after a scene load while
  /// some save is failing, so the scene can tell the player. It may create and change objects of
  /// the current scene; it may not load a scene or write files.
  std::function<void(Scene& scene)> onSaveHealth;

  template <class T>
  T& shared() {
    // Behaviours reach their shared state in every physics step: a slot number per class, fixed
    // on first use, makes that an index rather than a lookup by type name, and the state once
    // made is reached inline.
    static const std::size_t slot = nextSharedSlot();
    if (slot < shared_.size() && shared_[slot]) [[likely]]
      return *static_cast<T*>(shared_[slot].get());
    return makeShared<T>(slot);
  }

 private:
  template <class T>
  [[gnu::noinline]] T& makeShared(std::size_t slot) {
    if (slot >= shared_.size()) shared_.resize(slot + 1);
    shared_[slot] = std::shared_ptr<void>(std::make_shared<T>());
    return *static_cast<T*>(shared_[slot].get());
  }
  void applySceneChange();
  void flushPrefs();
  static std::size_t nextSharedSlot();

  Input input_;
  Log log_;
  PrefsStore prefs_;
  DataDir dataDir_;
  Assets assets_;
  Random random_;
  AudioDevice& audio_;
  Haptics none_;
  Haptics* haptics_ = &none_;
  SaveHealth saveHealth_;
  bool saves_ = true;
  unsigned healthShown_ = 0;
  std::map<std::string, SceneBuilder, std::less<>> builders_;
  std::vector<std::shared_ptr<void>> shared_;
  std::unique_ptr<Scene> scene_;
  std::string pendingScene_;
  bool inFrame_ = false;
  bool quitRequested_ = false;
  double time_ = 0;
  double accumulator_ = 0;
};

}  // namespace platform
