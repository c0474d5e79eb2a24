#include "FeelProbe.hpp"

#include <algorithm>
#include <cmath>

#include "BenchTable.hpp"
#include "platform/base/Trig.hpp"
#include "platform/scene/Game.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/RigidBody.hpp"
#include "platform/scene/Scene.hpp"
#include "table/CueBall.hpp"
#include "table/TableNames.hpp"
#include "table/TableTuning.hpp"

namespace bench {

namespace {

using platform::Vec2;
using table::TableTuning;

constexpr float kStep = 0.02f;
constexpr float kDegrees = 180.0f / platform::Trig::kFloatPi;

// The object balls in the two far corners, out of the way of a ball run along the middle.
campaign::BallPosition launchLayout() {
  float y = TableTuning::kCenter.y;
  float x = TableTuning::right() - 0.3f;
  return {TableTuning::left() + 0.5f, y, x, TableTuning::top() - 0.3f, x, TableTuning::bottom() + 0.3f};
}

}  // namespace

FeelProbe::FeelProbe(BenchTable& table) : table_(table) {
  for (int i = 0; i < 3; ++i) balls_[i] = table_.scene().find(table::TableNames::kBalls[i]);
}

float FeelProbe::fastest() const {
  float top = 0;
  for (auto* b : balls_) top = std::max(top, b->rigidBody()->velocity().length());
  return top;
}

template <class Done>
int FeelProbe::rollOut(Done done, float* path, int* crawlSteps) {
  *crawlSteps = 0;
  Vec2 last = balls_[0]->position().xy();
  for (int n = 1; n <= kStepLimit; ++n) {
    table_.game().runFrame(kStep, {});
    Vec2 here = balls_[0]->position().xy();
    if (path) *path += (here - last).length();
    last = here;
    // A ball at rest is not crawling: only motion under the crawl speed counts, and any faster
    // motion starts the count again.
    float top = fastest();
    if (top >= kCrawl)
      *crawlSteps = 0;
    else if (top > 0)
      ++*crawlSteps;
    if (done()) return n;
  }
  return -1;
}

FeelProbe::Roll FeelProbe::launch(float unitsPerSecond) {
  table_.place(launchLayout());
  balls_[0]->rigidBody()->setVelocity({unitsPerSecond, 0});
  auto& shot = table::CueBall::classWide(table_.game());
  Roll r;
  int crawl = 0;
  int n = rollOut([&] { return shot.cycle.cueBallStatic(); }, &r.path, &crawl);
  // The ball moves in the advances before the step whose rest test stops it.
  r.seconds = n > 0 ? static_cast<float>(n - 1) * kStep : -1;
  r.crawl = static_cast<float>(crawl) * kStep;
  return r;
}

FeelProbe::Bounce FeelProbe::cushion(float degrees, float unitsPerSecond) {
  float a = degrees / kDegrees;
  Vec2 dir{std::sin(a), -std::cos(a)};
  // Two units of cloth before it meets the long cushion at the bottom, left of the middle.
  Vec2 hit{TableTuning::kCenter.x - 2.0f, TableTuning::bottom() + TableTuning::kBallRadius};
  Vec2 from = hit - dir * 2.0f;
  float top = TableTuning::top() - 0.3f;
  table_.place({from.x, from.y, TableTuning::left() + 0.3f, top, TableTuning::right() - 0.3f, top});
  platform::RigidBody& body = *balls_[0]->rigidBody();
  body.setVelocity(dir * unitsPerSecond);
  float before = unitsPerSecond;
  for (int n = 0; n < kStepLimit; ++n) {
    table_.game().runFrame(kStep, {});
    Vec2 v = body.velocity();
    // What the ball brought to the cushion: its speed after the cloth and the damping of the step
    // that met it, both of which act before Box2D solves the contact.
    float brought = (before - body.rollingResistance() * kStep) / (1 + body.linearDamping() * kStep);
    if (v.y > 0) return {v.length() / brought, std::atan2(std::abs(v.x), v.y) * kDegrees};
    before = v.length();
  }
  return {};
}

FeelProbe::Ending FeelProbe::play(const Shot& shot) {
  table_.place(shot.layout);
  table_.stroke(shot.angle, shot.strength);
  long long rated = table_.ratings();
  int crawl = 0;
  int n = rollOut([&] { return table_.ratings() > rated; }, nullptr, &crawl);
  return {n > 0 ? static_cast<float>(n) * kStep : -1.0f, static_cast<float>(crawl) * kStep};
}

}  // namespace bench
