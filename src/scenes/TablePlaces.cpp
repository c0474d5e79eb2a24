#include "scenes/TablePlaces.hpp"

#include <algorithm>

#include "platform/scene/Game.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/Sprite.hpp"
#include "scenes/SceneKit.hpp"
#include "scenes/TouchLayout.hpp"

namespace scenes {

using platform::Vec2;

namespace {
// The table's picture, rails included, and the cloth's top, in world units.
constexpr float kRailLeft = -7.4f, kRailRight = 5.6f, kRailTop = 2.9f, kTableHeight = 7.0f;
// On a phone, in CSS pixels: the band above the table that holds the HUD row, the coach's column
// at the left edge under the back button (its zones and the gap after them), the column right of
// the table, the slider's height.
constexpr float kBand = 56, kBottomRoom = 4, kCoachColumn = 80, kColumn = 76, kSlider = 80;
// Between the coach's column and the table, in world units, so they grow with the table: the
// shot's indicators, the widest a star at 0.48, with air to either side.
constexpr float kIndicatorColumn = 0.6f;
// The longest level label ("Montpellier - Level 100") and score ("Score 192000") at their sizes,
// with a little air; the layout test measures them in the game's typeface. So the row, the stars
// included, fits the 640 CSS px of a 16:9 phone.
constexpr float kLevelLabel = 165, kScoreLabel = 126;

float scaleFor(const platform::Scene& s, const char* asset, float units) {
  return units / (s.game().assets().spritePixels(asset).x * platform::Sprite::kUnitsPerPixel);
}
}  // namespace

TablePlaces TablePlaces::fit(platform::Scene& s) { return TouchLayout(s).phone() ? forPhone(s) : desktop(s); }

TablePlaces TablePlaces::desktop(platform::Scene& s) {
  // Wide enough for the HUD row and the corner buttons at both screen edges.
  SceneKit::fitCamera(s, 16.6f, 9.0f, {-0.1f, 0.05f});
  constexpr float kHudY = 3.75f;
  TablePlaces p;
  p.hudY = kHudY;
  // The arrows take a press up to a sprite's width around them, so the level's text keeps out of
  // that on both sides; texts are left-aligned so "Montpellier - Level 100", the longest, still
  // does, and "Score 192000" (every level with four stars) still ends before the stars.
  p.leftArrow = {-6.9f, kHudY};
  p.rightArrow = {-1.75f, kHudY};
  p.leftArrowScale = p.rightArrowScale = 0.7f;
  p.levelText = {-6.33f, kHudY};
  p.levelHeight = 0.3f;
  p.score = {-1.15f, kHudY};
  p.figureHeight = 0.36f;
  p.highScore = {-1.15f, kHudY - 0.4f};
  p.highScoreHeight = 0.24f;
  p.starsIcon = {1.95f, kHudY};
  p.starsIconScale = 0.5f;
  p.starsText = {2.2f, kHudY};
  p.indicators = {Vec2{3.5f, kHudY}, Vec2{4.0f, kHudY}};
  for (int i = 0; i < 4; ++i)
    p.indicators[static_cast<std::size_t>(2 + i)] = {4.55f + 0.52f * static_cast<float>(i), kHudY};
  p.cornerScale = 0.7f;
  // The column right of the table, from the top: the "Power" label, the power slider over its
  // groove, the room the slider is pulled down into (a full pull takes it one slider height below
  // its groove), the spin selector and its label. The slider takes a press from three half widths
  // to either side of it and up to half its height above it, so it stands that far clear of the
  // table's rail, and its label above that. All of it fits the 9 units of height the widest
  // screens show.
  p.columnX = 6.6f;
  p.sliderScale = 0.75f;  // 0.6 x 2.25 units
  p.sliderTop = 1.84f;
  p.powerLabelY = 3.14f;
  p.labelHeight = 0.26f;
  p.spin = {6.6f, -3.27f};
  p.spinScale = 1.0f;
  p.spinLabelY = -3.93f;
  p.spinBallScale = 0.5f;
  // The coach's column fills the room between the screen's left edge and the rail, which is a
  // press zone wide at 4:3, the narrowest the screen gets; the back button's zone ends above it.
  constexpr float kCoachX = -7.9f;
  p.help = {kCoachX, 2.0f};
  p.hint = {kCoachX, 0.7f};
  p.replay = {kCoachX, -0.6f};
  p.coachScale = 0.65f;
  p.replayLabelDrop = 0.34f;
  p.replayLabelHeight = 0.18f;
  p.lessonTextHeight = 0.3f;
  return p;
}

TablePlaces TablePlaces::forPhone(platform::Scene& s) {
  TouchLayout touch(s);
  const platform::Input& in = s.game().input();
  float cssHeight = touch.cssHeight();
  float cssWidth = cssHeight * static_cast<float>(in.screenWidth()) / static_cast<float>(in.screenHeight());
  float safeHeight = cssHeight - touch.insetTop() - touch.insetBottom();
  float safeWidth = cssWidth - touch.insetLeft() - touch.insetRight();
  // The table as large as the band above it and the strips beside it leave room for.
  float perUnit = std::min((safeHeight - kBand - kBottomRoom) / kTableHeight,
                           (safeWidth - kCoachColumn - kColumn) / (kRailRight - kRailLeft + kIndicatorColumn));
  float u = 1 / perUnit;  // world units per CSS pixel
  auto& cam = s.camera();
  cam.worldHeight = cssHeight * u;
  float top = kRailTop + (kBand + touch.insetTop()) * u;
  float middle = (kRailLeft - kIndicatorColumn - kCoachColumn * u + kRailRight + kColumn * u) / 2;
  cam.center = {middle - (touch.insetLeft() - touch.insetRight()) / 2 * u, top - cam.worldHeight / 2};

  TablePlaces p;
  p.phone = true;
  p.coachScale = scaleFor(s, "buttonhelp", TouchLayout::kIcon * u);
  float icon = TouchLayout::kIcon * u;
  // The row's icons 8 px below the safe top; a button's press zone is twice its picture, so its
  // lower half reaches down to the rail and no further.
  p.hudY = kRailTop + (kBand - TouchLayout::kGap - TouchLayout::kIcon / 2) * u;
  float left = touch.safeLeft();
  p.cornerScale = scaleFor(s, "buttonback", icon);
  p.leftArrowScale = scaleFor(s, "arrowleft", icon);
  p.rightArrowScale = scaleFor(s, "arrowright", icon);
  // Each zone 8 px from the next: the back button's ends 56 px in, as ToLeftCorner places it.
  float gap = TouchLayout::kGap * u;
  p.leftArrow = {left + 1.5f * icon / 2 + icon + gap + icon, p.hudY};
  p.levelText = {p.leftArrow.x + icon + 4 * u, p.hudY};
  p.levelHeight = TouchLayout::kText * u;
  p.rightArrow = {p.levelText.x + kLevelLabel * u + icon, p.hudY};
  p.figureHeight = TouchLayout::kFigure * u;
  p.score = {p.rightArrow.x + icon + gap, p.hudY + 6 * u};
  p.highScore = {p.score.x, p.hudY - 12 * u};
  p.highScoreHeight = TouchLayout::kText * u;
  p.starsIconScale = scaleFor(s, "stargold", 18 * u);
  p.starsIcon = {p.score.x + kScoreLabel * u + 9 * u, p.score.y};
  p.starsText = {p.starsIcon.x + 13 * u, p.score.y};
  // The shot's indicators down the strip left of the table, beside the coach's column.
  float stripX = kRailLeft - kIndicatorColumn / 2;
  for (int i = 0; i < 6; ++i)
    p.indicators[static_cast<std::size_t>(i)] = {stripX,
                                                 p.hudY - (TouchLayout::kIcon + 20 + 28 * static_cast<float>(i)) * u};

  // The column: the slider's press zone starts 8 px under the row's; its label inside that zone,
  // above the slider; a full pull's room; the spin selector and its label.
  p.sliderScale = kSlider * u / (s.game().assets().spritePixels("slider").y * platform::Sprite::kUnitsPerPixel);
  float sliderHalfWidth =
      s.game().assets().spritePixels("slider").x * platform::Sprite::kUnitsPerPixel * p.sliderScale / 2;
  p.columnX = kRailRight + 3 * sliderHalfWidth + 2 * u;
  p.sliderTop = kRailTop - (TouchLayout::kGap + kSlider / 2) * u;
  p.powerLabelY = p.sliderTop + kSlider / 4 * u;
  p.labelHeight = TouchLayout::kText * u;
  p.spinScale = scaleFor(s, "spinselector", TouchLayout::kZone * u);
  p.spin = {p.columnX, p.sliderTop - (2 * kSlider + TouchLayout::kGap + TouchLayout::kZone / 2) * u};
  p.spinLabelY = p.spin.y - (TouchLayout::kZone / 2 + TouchLayout::kText) * u;
  p.spinBallScale = 0.5f;
  placeCoach(p, touch, u);
  return p;
}

void TablePlaces::placeCoach(TablePlaces& p, const TouchLayout& touch, float u) {
  // Under the back button, each zone 8 px from the screen's edge and from the one above; the back
  // button's zone ends at the rail's top. The replay's "Normal" is wider than its picture, and
  // stays inside its zone.
  float icon = TouchLayout::kIcon * u, step = 2 * icon + TouchLayout::kGap * u;
  float x = touch.safeLeft() + TouchLayout::kGap * u + icon;
  p.help = {x, kRailTop - TouchLayout::kGap * u - icon};
  p.hint = {x, p.help.y - step};
  p.replay = {x, p.hint.y - step};
  p.replayLabelHeight = TouchLayout::kText * u;
  // Under the picture and over the zone's lower edge.
  p.replayLabelDrop = icon / 2 + (TouchLayout::kText / 2 + 2) * u;
  p.lessonTextHeight = std::max(0.3f, TouchLayout::kText * u);
}

}  // namespace scenes
