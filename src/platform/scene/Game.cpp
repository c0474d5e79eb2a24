#include "platform/scene/Game.hpp"

#include <algorithm>
#include <atomic>

#include "platform/base/Diagnostics.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/scene/Scene.hpp"

namespace platform {

Game::Game(GameConfig config, AudioDevice& audio)
    : prefs_(config.prefsFile, config.saves),
      dataDir_(config.dataDir, config.saves),
      assets_(config.assetsDir),
      random_(config.seed),
      audio_(audio),
      saves_(config.saves) {}

Game::~Game() {
  scene_.reset();
  prefs_.flush();
}

void Game::registerScene(std::string name, SceneBuilder builder) { builders_[std::move(name)] = std::move(builder); }

bool Game::hasScene(std::string_view name) const { return builders_.find(name) != builders_.end(); }

void Game::loadScene(std::string name) {
  if (!hasScene(name)) {
    warn("no scene named \"" + name + "\"");
    return;
  }
  pendingScene_ = std::move(name);
  if (!inFrame_) applySceneChange();
}

void Game::runFrame(double dt, const InputFrame& frame) {
  inFrame_ = true;
  time_ += dt;
  input_.beginFrame(frame);
  if (scene_) {
    accumulator_ = std::min(accumulator_ + dt, kMaxBacklog);
    // The slack keeps three frames of 1/60 s from yielding two steps one time and three the next.
    while (accumulator_ + 1e-9 >= static_cast<double>(Physics::kStep)) {
      scene_->physicsStep();
      accumulator_ -= static_cast<double>(Physics::kStep);
    }
    scene_->frame();
    scene_->sequences().resumeDue(time_);
  }
  inFrame_ = false;
  applySceneChange();
  flushPrefs();
  if (scene_ && onSaveHealth && saveHealth_.changes() != healthShown_) {
    healthShown_ = saveHealth_.changes();
    onSaveHealth(*scene_);
  }
}

void Game::flushPrefs() {
  if (auto error = prefs_.flush())
    saveHealth_.fail(SaveHealth::Part::Prefs, SaveHealth::writeFailed(error->message));
  else
    saveHealth_.succeed(SaveHealth::Part::Prefs);
}

std::size_t Game::nextSharedSlot() {
  // Tools run one game per thread, and each class takes its slot on first use in any of them.
  static std::atomic<std::size_t> next{0};
  return next.fetch_add(1);
}

double Game::stepFraction() const { return std::clamp(accumulator_ / static_cast<double>(Physics::kStep), 0.0, 1.0); }

void Game::applySceneChange() {
  while (!pendingScene_.empty()) {
    std::string name = std::exchange(pendingScene_, {});
    scene_.reset();  // the old scene, its objects and its sequences end first
    accumulator_ = 0;
    scene_ = std::make_unique<Scene>(*this, name);
    builders_.at(name)(*scene_);
    if (onSceneLoaded) onSceneLoaded(name);
    if (onSaveHealth && !saveHealth_.fine()) {
      healthShown_ = saveHealth_.changes();
      onSaveHealth(*scene_);
    }
    inFrame_ = true;  // a load asked for during creation waits for the end of that pass
    scene_->createPending();
    inFrame_ = false;
  }
}

}  // namespace platform
