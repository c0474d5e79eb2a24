// The level catalogue "levelballdata" as the table reads it, then every level it fills placed on
// the real table the way the level arrows do: wherever a layout puts the balls, their
// coordinates stay finite. A layout near the table (overlapping balls, balls on a cushion or
// past it) must also stay finite once the physics has moved the balls.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

#include "FuzzDir.hpp"
#include "campaign/LevelCatalogue.hpp"
#include "menus/SceneNames.hpp"
#include "platform/headless/RecordingAudio.hpp"
#include "platform/scene/Game.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "scenes/SceneCatalog.hpp"
#include "table/CueBall.hpp"
#include "table/TableNames.hpp"

namespace {

bool sameBits(const campaign::BallPosition& a, const campaign::BallPosition& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

void expectFinite(platform::Scene& scene) {
  for (const char* name : table::TableNames::kBalls) {
    platform::Vec3 p = scene.find(name)->position();
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) std::abort();
  }
}

/// Within this distance of the table, Box2D's own sums cannot overflow a float.
bool nearTheTable(const campaign::BallPosition& b) {
  for (float v : {b.whiteX, b.whiteY, b.redX, b.redY, b.yellowX, b.yellowY})
    if (std::isfinite(v) && std::fabs(v) > 1e6f) return false;
  return true;
}

/// Levels 1 to this one have a line of their own; the rest stay zero.
int filledLevels(std::string_view text) {
  std::size_t breaks = 0;
  for (char c : text) breaks += c == '\n';
  return breaks < 2 ? 0 : static_cast<int>(std::min<std::size_t>(breaks - 1, campaign::LevelCatalogue::kLevels));
}

struct Table {
  FuzzDir dir;
  platform::RecordingAudio audio;
  std::unique_ptr<platform::Game> game;

  Table() {
    platform::GameConfig config{dir / "prefs.json", dir / "data", CAROM_FUZZ_ASSETS, 1};
    game = std::make_unique<platform::Game>(config, audio);
    game->assets().overrideText("levelballdata", dir / "levelballdata");
    game->prefs().setString("Sound", "Off");
    game->prefs().setString("Mode", "Campaign");
    game->prefs().setInt("LastLevel", campaign::LevelCatalogue::kLevels);
    scenes::SceneCatalog::registerAll(*game);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Table table;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto layouts = campaign::LevelCatalogue::read(text);
  if (layouts.size() != campaign::LevelCatalogue::kLevels + 1u) std::abort();
  if (!sameBits(layouts[0], campaign::BallPosition{})) std::abort();

  table.dir.write("levelballdata", text);
  table.game->prefs().setInt("PlayLevel", 1);
  table.game->loadScene(menus::SceneNames::kGame);
  platform::Scene& scene = *table.game->scene();
  auto& cueBall = *scene.find(table::TableNames::kWhite)->behaviour<table::CueBall>();
  for (int level = 1; level <= campaign::LevelCatalogue::kLevels; ++level)
    if (!sameBits(cueBall.layout(level), layouts[static_cast<std::size_t>(level)])) std::abort();
  expectFinite(scene);
  int last = filledLevels(text);
  for (int level = 2; level <= last; ++level) {
    cueBall.GoToNextLevel();
    if (cueBall.currentLevel() != level) std::abort();
    expectFinite(scene);
  }
  if (nearTheTable(layouts[static_cast<std::size_t>(std::max(last, 1))])) {
    for (int i = 0; i < 5; ++i) table.game->runFrame(0.02, {});
    expectFinite(scene);
  }
  table.audio.clear();
  return 0;
}
