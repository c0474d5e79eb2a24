// The level catalogue "levelballdata" as the table reads it, from a file of any shape or size,
// then every level it fills placed on the real table the way the level arrows do: wherever a
// layout puts the balls, their coordinates stay finite, and stay so once the physics has moved
// them (the placing keeps them on the cloth). Anything but a regular file is an asset error,
// never a wait, and only the lines of the layouts are ever read.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzDir.hpp"
#include "campaign/Campaign.hpp"
#include "campaign/LevelCatalogue.hpp"
#include "menus/SceneNames.hpp"
#include "platform/files/Assets.hpp"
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

/// What the table will read of the file: its lines up to the last layout's, or an asset error.
std::optional<std::string> catalogueText(const Table& table, FuzzDir::Shape shape) {
  platform::Assets assets(CAROM_FUZZ_ASSETS);
  assets.overrideText("levelballdata", table.dir / "levelballdata");
  try {
    std::string text = assets.loadText("levelballdata", campaign::LevelCatalogue::kLevels + 1u);
    if (!FuzzDir::regular(shape)) std::abort();
    return text;
  } catch (const platform::AssetError& e) {
    // Only what no reader may take, or a file whose layouts go on past the limit.
    if (FuzzDir::regular(shape) && shape != FuzzDir::Shape::Sparse) std::abort();
    if (std::string(e.what()).find("levelballdata") == std::string::npos) std::abort();
    return std::nullopt;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Table table;
  auto planted = FuzzDir::shapeOf(std::string_view(reinterpret_cast<const char*>(data), size));
  FuzzDir::Shape shape = table.dir.plant("levelballdata", planted);
  auto read = catalogueText(table, shape);
  if (!read) return 0;
  std::string_view text = *read;
  auto layouts = campaign::LevelCatalogue::read(text).layouts();
  if (layouts.size() != campaign::LevelCatalogue::kLevels + 1u) std::abort();
  if (!sameBits(layouts[0], campaign::BallPosition{})) std::abort();

  table.game->prefs().setInt("PlayLevel", 1);
  table.game->loadScene("GameScene");
  platform::Scene& scene = *table.game->scene();
  auto& cueBall = *scene.find("ballwhite")->behaviour<table::CueBall>();
  for (int level = 1; level <= campaign::LevelCatalogue::kLevels; ++level)
    if (!sameBits(static_cast<campaign::Campaign*>(cueBall.campaign())->layout(level),
                  layouts[static_cast<std::size_t>(level)]))
      std::abort();
  expectFinite(scene);
  int last = filledLevels(text);
  for (int level = 2; level <= last; ++level) {
    cueBall.GoToNextLevel();
    if (cueBall.currentLevel() != level) std::abort();
    expectFinite(scene);
  }
  for (int i = 0; i < 5; ++i) table.game->runFrame(0.02, {});
  expectFinite(scene);
  table.audio.clear();
  return 0;
}
