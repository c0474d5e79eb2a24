#include "BenchTable.hpp"

#include <climits>

#include "platform/files/Assets.hpp"
#include "platform/files/PrefsStore.hpp"
#include "platform/scene/Game.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/RigidBody.hpp"
#include "platform/scene/Scene.hpp"
#include "table/CueBall.hpp"
#include "table/ShotOutcome.hpp"

namespace bench {

BenchTable::BenchTable(const std::string& mode) : table_(folder_.path(), platform::Assets::defaultRoot(), audio_) {
  folder_.write("levelballdata", BenchFolder::standInCatalogue());
  platform::Game& game = table_.game();
  game.assets().overrideText("levelballdata", folder_ / "levelballdata");
  game.prefs().setString("Sound", "On");
  game.prefs().setString("Mode", mode);
  game.prefs().setInt("HighScore", INT_MAX);
  game.prefs().setInt("LastLevel", 1);
  game.prefs().setInt("PlayLevel", 1);
  game.prefs().flush();
  table_.open();
}

BenchTable::~BenchTable() = default;

void BenchTable::place(const campaign::BallPosition& layout) {
  table_.place(layout);
  for (int i = 0; i < 3; ++i) {
    table_.ball(i).rigidBody()->setVelocity({0, 0});
    table_.ball(i).rigidBody()->setAngularVelocity(0);
  }
  table::CueBall::classWide(game()).settle();
}

void BenchTable::stroke(float angle, float strength) { table_.stroke(angle, strength); }

long long BenchTable::ratings() const { return table_.outcome().rated; }

void BenchTable::physicsSteps(int n) {
  platform::Scene& s = scene();
  for (int i = 0; i < n; ++i) s.physicsStep();
}

}  // namespace bench
