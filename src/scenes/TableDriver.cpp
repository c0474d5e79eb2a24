/*
 * Plays shots on the real table scene from code. Call open() first, as it fetches the ball
 * pointers that place(), ball() and cueBall() use; then place the balls, ask for a stroke and run
 * frames until the shot is rated.
 */
#include "scenes/TableDriver.hpp"

#include "menus/SceneNames.hpp"
#include "platform/scene/Game.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "scenes/SceneCatalog.hpp"
#include "table/CueBall.hpp"
#include "table/ShotOutcome.hpp"
#include "table/TableNames.hpp"

namespace scenes {

TableDriver::TableDriver(const std::filesystem::path& folder, const std::filesystem::path& assets,
                         platform::AudioDevice& audio, std::uint64_t seed) {
  platform::GameConfig config{folder / "prefs.json", folder / "data", assets, seed};
  game_ = std::make_unique<platform::Game>(config, audio);
  SceneCatalog::registerAll(*game_);
}

// Defined here because the header only declares Game, and unique_ptr needs the whole type to
// delete it.
TableDriver::~TableDriver() = default;

platform::Scene& TableDriver::scene() const { return *game_->scene(); }

void TableDriver::open() {
  game_->loadScene(menus::SceneNames::kGame);
  // Fetched anew at each open(), since the pointers belong to the scene just loaded.
  for (int i = 0; i < 3; ++i) balls_[static_cast<std::size_t>(i)] = scene().find(table::TableNames::kBalls[i]);
  cueBall_ = balls_[0]->behaviour<table::CueBall>();
}

void TableDriver::place(const table::BallPosition& layout) {
  balls_[0]->setPosition({layout.whiteX, layout.whiteY, 0});
  balls_[1]->setPosition({layout.redX, layout.redY, 0});
  balls_[2]->setPosition({layout.yellowX, layout.yellowY, 0});
}

void TableDriver::stroke(float angle, float strength) { table::CueBall::requestStroke(*game_, strength, angle); }

int TableDriver::framesUntilRated(int limit) {
  const table::ShotOutcome& shots = outcome();
  // The count before the first frame is the mark to pass, so an earlier shot's rating does not end
  // the wait.
  long long before = shots.rated;
  for (int i = 1; i <= limit; ++i) {
    game_->runFrame(0.02, {});
    if (shots.rated > before) return i;
  }
  return -1;
}

const table::ShotOutcome& TableDriver::outcome() const { return table::ShotOutcome::of(*game_); }

}  // namespace scenes
