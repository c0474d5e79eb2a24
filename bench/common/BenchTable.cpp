/*
 * Opens the game's table scene and drives it for the benches. The constructor prepares files and
 * preferences, loads the scene and looks up its balls; after that place(), stroke() and
 * framesUntilRated() play one shot. The sound callback raises ratings_, which the frame loop
 * compares with its starting value.
 */
#include "BenchTable.hpp"

#include <climits>
#include <string_view>

#include "menus/SceneNames.hpp"
#include "platform/files/Assets.hpp"
#include "platform/files/PrefsStore.hpp"
#include "platform/scene/Game.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/RigidBody.hpp"
#include "platform/scene/Scene.hpp"
#include "scenes/SceneCatalog.hpp"
#include "table/CueBall.hpp"
#include "table/TableNames.hpp"

namespace bench {

namespace {
// Every rating sounds exactly one of these, a miss or one of the wins.
bool ratingCue(std::string_view cue) {
  return cue == "PlayFailSound" || cue == "PlaySimpleWin" || cue == "PlayBonusWin" || cue == "PlayExtraBonusWin";
}
}  // namespace

BenchTable::BenchTable(const std::string& mode) {
  folder_.write("levelballdata", BenchFolder::standInCatalogue());
  platform::GameConfig config{folder_ / "prefs.json", folder_ / "data", platform::Assets::defaultRoot(), 1};
  game_ = std::make_unique<platform::Game>(config, audio_);
  game_->assets().overrideText("levelballdata", folder_ / "levelballdata");
  // As in a player's run nothing reads the developer log; the ratings are heard instead.
  game_->onSound = [this](std::string_view cue) {
    if (ratingCue(cue)) ++ratings_;
  };
  // The preferences are set and flushed before loadScene(), so the scene opens with them in place.
  game_->prefs().setString("Sound", "On");
  game_->prefs().setString("Mode", mode);
  game_->prefs().setInt("HighScore", INT_MAX);
  game_->prefs().setInt("LastLevel", 1);
  game_->prefs().setInt("PlayLevel", 1);
  game_->prefs().flush();
  scenes::SceneCatalog::registerAll(*game_);
  game_->loadScene(menus::SceneNames::kGame);
  // The order of kBalls matters: place() puts white, red and yellow at indices 0, 1 and 2.
  for (int i = 0; i < 3; ++i) balls_[i] = scene().find(table::TableNames::kBalls[i]);
  cueBall_ = balls_[0]->behaviour<table::CueBall>();
}

BenchTable::~BenchTable() = default;

platform::Scene& BenchTable::scene() { return *game_->scene(); }

void BenchTable::place(const campaign::BallPosition& layout) {
  balls_[0]->setPosition({layout.whiteX, layout.whiteY, 0});
  balls_[1]->setPosition({layout.redX, layout.redY, 0});
  balls_[2]->setPosition({layout.yellowX, layout.yellowY, 0});
  for (auto* ball : balls_) {
    ball->rigidBody()->setVelocity({0, 0});
    ball->rigidBody()->setAngularVelocity(0);
  }
  table::CueBall::classWide(*game_).settle();
}

// requestStroke() takes strength before angle, the reverse of this method; both are floats, so a
// swap would still compile.
void BenchTable::stroke(float angle, float strength) { table::CueBall::requestStroke(*game_, strength, angle); }

int BenchTable::framesUntilRated(int limit) {
  // Earlier ratings are left out by this starting value. A cue sounding in the third frame returns
  // 3; a limit of 0 runs nothing and returns -1.
  long long before = ratings_;
  for (int i = 1; i <= limit; ++i) {
    game_->runFrame(0.02, {});
    if (ratings_ > before) return i;
  }
  return -1;
}

void BenchTable::physicsSteps(int n) {
  platform::Scene& s = scene();
  for (int i = 0; i < n; ++i) s.physicsStep();
}

}  // namespace bench
