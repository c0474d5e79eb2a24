#include "ShotScript.hpp"

#include <algorithm>
#include <cmath>

#include "table/TableTuning.hpp"

namespace bench {

namespace {

using table::TableTuning;

// The power slider and the spin selector, in the column right of the table.
constexpr float kColumnX = 6.6f;
constexpr platform::Vec2 kSpinSelector{6.6f, -3.05f};
constexpr int kAimMoves = 8;

/// A point on the cloth, clear of the cushions.
platform::Vec2 onCloth(platform::Vec2 p) {
  float margin = 0.3f;
  return {std::clamp(p.x, TableTuning::left() + margin, TableTuning::right() - margin),
          std::clamp(p.y, TableTuning::bottom() + margin, TableTuning::top() - margin)};
}

}  // namespace

void ShotScript::add(Touch::Kind kind, platform::Vec2 at, Phase phase) { touches_[count_++] = {kind, at, phase}; }

ShotScript::ShotScript(int shot, platform::Vec2 cueBall, platform::Vec2 red, float sliderTop, float sliderBottom) {
  // The aim sweeps a little while the pointer is held, as a player's hand does.
  float angle = 2.399963f * static_cast<float>(shot);  // the golden angle: every direction in turn
  if (shot % 2 == 0) angle = std::atan2(red.x - cueBall.x, red.y - cueBall.y) - 0.12f + 0.02f * (shot % 7);
  for (int i = 0; i <= kAimMoves; ++i) {
    float a = angle + 0.03f * static_cast<float>(i);
    platform::Vec2 at = onCloth({cueBall.x + 2.5f * std::sin(a), cueBall.y + 2.5f * std::cos(a)});
    add(i == 0 ? Touch::Press : i == kAimMoves ? Touch::Release : Touch::Move, at, Phase::Aim);
  }
  if (shot % 3 == 1) {
    // The selector opens a large cue ball at the screen's centre: drag onto it and let go.
    add(Touch::Press, kSpinSelector, Phase::Spin);
    add(Touch::Move, {0.2f, 0.4f}, Phase::Spin);
    add(Touch::Move, {0.4f, 0.9f}, Phase::Spin);
    add(Touch::Release, {0.4f, 0.9f}, Phase::Spin);
  }
  float strength = 0.25f + 0.7f * std::fmod(0.618034f * static_cast<float>(shot + 1), 1.0f);
  float pulled = sliderTop - strength * (sliderTop - sliderBottom);
  add(Touch::Press, {kColumnX, sliderTop - 0.1f}, Phase::Stroke);
  for (int i = 1; i <= 3; ++i)
    add(Touch::Move, {kColumnX, sliderTop - (sliderTop - pulled) * static_cast<float>(i) / 3}, Phase::Stroke);
  add(Touch::Release, {kColumnX, pulled}, Phase::Stroke);
}

}  // namespace bench
