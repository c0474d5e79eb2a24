#include "scenes/SceneCatalog.hpp"

#include <algorithm>
#include <functional>
#include <map>

#include "platform/Game.hpp"
#include "scenes/DemoScene.hpp"
#include "scenes/GameScene.hpp"

namespace scenes {

namespace {
const std::map<std::string, std::function<void(platform::Scene&)>, std::less<>>& builders() {
  static const std::map<std::string, std::function<void(platform::Scene&)>, std::less<>> all{
      {"DemoScene", DemoScene::build},
      {"GameScene", GameScene::build},
  };
  return all;
}
}  // namespace

void SceneCatalog::registerAll(platform::Game& game) {
  for (const auto& [name, build] : builders()) game.registerScene(name, build);
}

bool SceneCatalog::has(std::string_view name) { return builders().find(name) != builders().end(); }

std::vector<std::string> SceneCatalog::names() {
  std::vector<std::string> out;
  for (const auto& entry : builders()) out.push_back(entry.first);
  return out;
}

std::string SceneCatalog::firstScene() { return "DemoScene"; }

}  // namespace scenes
