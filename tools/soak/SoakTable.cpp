#include "SoakTable.hpp"

#include <cmath>
#include <fstream>

#include "menus/SceneNames.hpp"
#include "platform/base/Trig.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/RigidBody.hpp"
#include "platform/scene/Scene.hpp"
#include "scenes/SceneCatalog.hpp"
#include "table/CueBall.hpp"
#include "table/ShotOutcome.hpp"
#include "table/TableNames.hpp"
#include "table/TableTuning.hpp"

namespace soak {

namespace {

constexpr int kMostSteps = 5000;  // 100 s of play: far more than the longest roll
constexpr int kAfterRating = 3;

/// 2400 layouts with the three balls apart and well inside the cushions.
void writeLayouts(const std::filesystem::path& file, std::uint64_t seed) {
  using table::TableTuning;
  std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
  std::uniform_real_distribution<float> x(TableTuning::left() + 0.5f, TableTuning::right() - 0.5f);
  std::uniform_real_distribution<float> y(TableTuning::bottom() + 0.5f, TableTuning::top() - 0.5f);
  std::ofstream out(file);
  out << "soak layouts\n";
  for (int level = 1; level <= 2400; ++level) {
    float p[6];
    do {
      for (int i = 0; i < 6; i += 2) p[i] = x(random), p[i + 1] = y(random);
    } while (std::hypot(p[0] - p[2], p[1] - p[3]) < 0.6f || std::hypot(p[0] - p[4], p[1] - p[5]) < 0.6f ||
             std::hypot(p[2] - p[4], p[3] - p[5]) < 0.6f);
    out << p[0] << ';' << p[1] << ';' << p[2] << ';' << p[3] << ';' << p[4] << ';' << p[5] << '\n';
  }
}

}  // namespace

SoakTable::SoakTable(const std::filesystem::path& folder, std::uint64_t seed, bool feebleStrokes)
    : feeble_(feebleStrokes) {
  writeLayouts(folder / "levels.txt", seed);
  platform::GameConfig config{folder / "prefs.json", folder / "data", CAROM_SOAK_ASSETS, seed};
  game_ = std::make_unique<platform::Game>(config, audio_);
  game_->assets().overrideText("levelballdata", folder / "levels.txt");
  game_->prefs().setString("Sound", "On");
  game_->prefs().setInt("LastLevel", 1);
  game_->prefs().setInt("PlayLevel", 1);
  game_->prefs().setString("GameComplete", "NO");
  scenes::SceneCatalog::registerAll(*game_);
}

void SoakTable::open(const std::string& mode) {
  game_->prefs().setString("Mode", mode);
  game_->prefs().setInt("PlayLevel", std::max(1, game_->prefs().getInt("LastLevel")));
  game_->loadScene(menus::SceneNames::kGame);
  cloth_ = table::Boundary::from(*game_->scene()->find(table::TableNames::kBoundaryHolder));
}

table::CueBall& SoakTable::cueBall() const {
  return *game_->scene()->find(table::TableNames::kWhite)->behaviour<table::CueBall>();
}

int SoakTable::unlockedLevel() const { return cueBall().unlockedLevel(); }

void SoakTable::step() {
  game_->runFrame(platform::Physics::kStep, {});
  ++steps_;
  checkOnTheCloth();
}

void SoakTable::checkOnTheCloth() const {
  for (const char* name : table::TableNames::kBalls) {
    platform::Vec3 p = game_->scene()->find(name)->position();
    if (!cloth_.contains({p.x, p.y}))
      throw SoakFailure(std::string(name) + " left the table at (" + std::to_string(p.x) + ", " + std::to_string(p.y) +
                        ") in stroke " + std::to_string(strokes_));
  }
}

void SoakTable::shoot(std::mt19937& random) {
  auto& shot = table::CueBall::classWide(*game_);
  table::CueBall& ball = cueBall();
  ball.spinAngle = std::uniform_real_distribution<float>(0, 360)(random);
  ball.spinLevel = std::uniform_real_distribution<float>(0, 1)(random);
  float angle = std::uniform_real_distribution<float>(-platform::Trig::kFloatPi, platform::Trig::kFloatPi)(random);
  // What the slider fires (above 0.02); with feeble strokes on, now and then a force so small that
  // the ball may not reach the rest speed at all, which the shot cycle must leave unrated.
  bool feeble = feeble_ && std::bernoulli_distribution(0.05)(random);
  float strength = std::uniform_real_distribution<float>(feeble ? 0.0f : 0.021f, feeble ? 0.0015f : 1.0f)(random);
  table::CueBall::requestStroke(*game_, strength, angle);
  const table::ShotOutcome& outcome = table::ShotOutcome::of(*game_);
  long rated = evaluations_ = outcome.rated;
  ++strokes_;
  step();  // the stroke's force acts at this step's advance
  auto speedOf = [&](const char* name) {
    platform::Vec2 v = game_->scene()->find(name)->rigidBody()->velocity();
    return std::sqrt(v.x * v.x + v.y * v.y);
  };
  float speeds[] = {speedOf(table::TableNames::kWhite), speedOf(table::TableNames::kRed),
                    speedOf(table::TableNames::kYellow)};
  // A stroke below the rest speed is stopped at the next step, unless a contact in its advance
  // has added spin: then the balls roll all the same, and the shot must be rated like any other.
  bool fast = speeds[0] >= table::TableTuning::kRestSpeed, rolled = fast;
  int rollSteps = 0;
  for (int i = 0; i < kMostSteps && outcome.rated == rated; ++i) {
    step();
    rolled = rolled || !shot.ballsStatic();
    rollSteps += !shot.ballsStatic();
    if (!rolled && i == 3) break;  // at rest all along: nothing to rate
  }
  for (int i = 0; i < kAfterRating; ++i) step();  // a second rating of the same shot would come now
  evaluations_ = outcome.rated;
  caroms_ += evaluations_ > rated && outcome.rating.points > 0;
  moving_ += rolled;
  kicked_ += rolled && !fast;
  if (evaluations_ - rated != (rolled ? 1 : 0))
    throw SoakFailure("stroke " + std::to_string(strokes_) + (rolled ? " set the balls rolling" : " moved nothing") +
                      " and was rated " + std::to_string(evaluations_ - rated) + " times (force " +
                      std::to_string(shot.force) + ", speeds after the stroke " + std::to_string(speeds[0]) + ", " +
                      std::to_string(speeds[1]) + ", " + std::to_string(speeds[2]) + "; rolling for " +
                      std::to_string(rollSteps) + " steps)");
  if (!shot.ballsStatic()) throw SoakFailure("the balls still rolled after stroke " + std::to_string(strokes_));
  if (game_->prefs().getString("Mode") == "Campaign" && ball.currentLevel() < ball.unlockedLevel())
    ball.GoToNextLevel();
}

}  // namespace soak
