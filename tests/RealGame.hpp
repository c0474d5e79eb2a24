#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "TempDir.hpp"
#include "platform/scene/AudioDevice.hpp"
#include "platform/scene/Game.hpp"
#include "scenes/SceneCatalog.hpp"

/// The real game on its own assets and a stand-in level catalogue, as every test of the whole
/// game sets it up: prefs, data and the catalogue ("levels.txt") in the test's folder, the log
/// captured, every scene registered. The test sets its preferences and loads the first scene.
struct RealGame {
  /// Every level of the stand-in catalogue starts from the Practice places.
  static constexpr const char* kLayout = "-3.9;-1.5;2.1;-0.6;-3.9;-0.6";

  /// A header line and 2400 levels of kLayout.
  static std::string standInCatalogue() {
    std::string levels = "header\n";
    for (int i = 1; i <= 2400; ++i) levels += std::string(kLayout) + "\n";
    return levels;
  }

  /// A new game reading the catalogue already written as "levels.txt" in the folder.
  static std::unique_ptr<platform::Game> start(const TempDir& dir, platform::AudioDevice& audio, std::uint64_t seed) {
    platform::GameConfig config{dir / "prefs.json", dir / "data", CAROM_TEST_ASSETS, seed};
    auto game = std::make_unique<platform::Game>(config, audio);
    game->assets().overrideText("levelballdata", dir / "levels.txt");
    game->log().setCapture(true);
    scenes::SceneCatalog::registerAll(*game);
    return game;
  }
};
