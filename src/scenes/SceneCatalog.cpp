/*
 * Keeps each scene's name with its build function in one table. Registration and the name lookup
 * both read it, so a scene added there is registered and found alike.
 */
#include "scenes/SceneCatalog.hpp"

#include <functional>
#include <map>

#include "menus/SceneNames.hpp"
#include "platform/scene/Game.hpp"
#include "scenes/GameScene.hpp"
#include "scenes/LevelScene.hpp"
#include "scenes/SaveNotice.hpp"
#include "scenes/StartScene.hpp"

namespace scenes {

using menus::SceneNames;

namespace {
// Filled on the first call and kept from then on; std::less<> lets has() search by string_view
// without building a std::string.
const std::map<std::string, std::function<void(platform::Scene&)>, std::less<>>& builders() {
  static const std::map<std::string, std::function<void(platform::Scene&)>, std::less<>> all{
      {SceneNames::kGame, GameScene::build},
      {SceneNames::kLevel, LevelScene::build},
      {SceneNames::kStart, StartScene::build},
  };
  return all;
}
}  // namespace

void SceneCatalog::registerAll(platform::Game& game) {
  for (const auto& [name, build] : builders()) game.registerScene(name, build);
  SaveNotice::watch(game);
}

bool SceneCatalog::has(std::string_view name) { return builders().find(name) != builders().end(); }

std::string SceneCatalog::firstScene() { return SceneNames::kStart; }

}  // namespace scenes
