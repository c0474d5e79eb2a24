#include "scenes/StagePlaces.hpp"

#include <algorithm>

#include "platform/scene/Game.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/Sprite.hpp"
#include "scenes/CornerButtons.hpp"
#include "scenes/SceneKit.hpp"
#include "scenes/TouchLayout.hpp"

namespace scenes {

using platform::Vec2;

namespace {

constexpr float kCardScale = 0.9f;
constexpr Vec2 kCard{3.0f * kCardScale, 1.9f * kCardScale};
constexpr float kGap = 0.22f;
constexpr float kMargin = 0.3f;
constexpr float kTitleBand = 1.1f;

/// The cards' arrangement on a desktop: 24 cards in columns x rows, and the world box it needs.
struct Grid {
  int columns;
  int rows;
  Vec2 size;

  static Grid of(int columns) {
    int rows = menus::Stages::kCount / columns;
    float w = static_cast<float>(columns) * kCard.x + static_cast<float>(columns - 1) * kGap + 2 * kMargin;
    float h = static_cast<float>(rows) * kCard.y + static_cast<float>(rows - 1) * kGap + kTitleBand + kMargin;
    return {columns, rows, {w, h}};
  }
  /// The world height the grid needs on a screen of this aspect: the larger, the smaller the cards.
  float heightOn(float aspect) const { return std::max(size.y, size.x / aspect); }

  /// The arrangement that shows the cards largest: tall on 4:3, wide on 16:9 and beyond.
  static Grid bestFor(float aspect) {
    Grid best = of(6);
    for (int columns : {4, 8})
      if (of(columns).heightOn(aspect) < best.heightOn(aspect)) best = of(columns);
    return best;
  }

  Vec2 cardAt(int index) const {
    int col = index % columns, row = index / columns;
    float left = -size.x / 2 + kMargin + kCard.x / 2;
    float top = size.y / 2 - kTitleBand - kCard.y / 2;
    return {left + static_cast<float>(col) * (kCard.x + kGap), top - static_cast<float>(row) * (kCard.y + kGap)};
  }
  float titleY() const { return size.y / 2 - kTitleBand / 2; }
};

// On a phone, in CSS pixels: the title's height; between the city's and the score's lines; how
// far the score's line stays above the card's lower edge, clear of its rim.
constexpr float kTitle = 24, kLineStep = 12.5f, kScoreAboveEdge = 9.5f;
// Six cards a row shows them largest on most phones held sideways; a screen nearer square does
// better with four, a very wide one with eight.
constexpr int kPhoneColumns[] = {6, 4, 8};
// The card's picture, as fractions of its height from its centre: the bottom of the stage's
// picture (the table or the padlock), and the middle of the plain band under it.
constexpr float kPictureBottom = 18.0f / 190, kBandMiddle = 60.0f / 190;

/// The step between neighbouring cards of `size` placed `count` to a row of `room`: at least
/// `gap`, a little more where the room is spare, but never more than two gaps.
float step(float room, float size, int count, float gap) {
  float spare = (room - size * static_cast<float>(count)) / static_cast<float>(count - 1);
  return size + std::clamp(spare, gap, 2 * gap);
}

/// The scale of the cards' picture when `columns` of them to a row fill `room`, gaps between.
float cardScaleFor(int columns, Vec2 room, Vec2 picture, float gap) {
  int rows = menus::Stages::kCount / columns;
  float cellWidth = (room.x - static_cast<float>(columns - 1) * gap) / static_cast<float>(columns);
  float cellHeight = (room.y - static_cast<float>(rows - 1) * gap) / static_cast<float>(rows);
  return std::min(cellWidth / picture.x, cellHeight / picture.y);
}

}  // namespace

StagePlaces StagePlaces::fit(platform::Scene& s) { return TouchLayout(s).phone() ? forPhone(s) : desktop(s); }

StagePlaces StagePlaces::desktop(platform::Scene& s) {
  const platform::Input& in = s.game().input();
  Grid grid = Grid::bestFor(static_cast<float>(in.screenWidth()) / static_cast<float>(in.screenHeight()));
  SceneKit::fitCamera(s, grid.size.x, grid.size.y, {0, 0});
  StagePlaces p;
  for (int i = 0; i < menus::Stages::kCount; ++i) p.cards[static_cast<std::size_t>(i)] = grid.cardAt(i);
  p.cardScale = kCardScale;
  // The card's plain lower band, where its city and score go.
  p.cityY = -0.44f;
  p.scoreY = -0.69f;
  p.cityHeight = 0.24f;
  p.scoreHeight = 0.2f;
  p.titleY = p.backY = grid.titleY();
  p.titleHeight = 0.62f;
  p.cornerScale = CornerButtons::kScale;
  return p;
}

StagePlaces StagePlaces::forPhone(platform::Scene& s) {
  // Any world box will do: everything below is measured from the safe area in CSS pixels.
  Grid box = Grid::of(6);
  TouchLayout::fitCamera(s, box.size.x, box.size.y, {0, 0});
  TouchLayout touch(s);
  const float u = touch.units(1), gap = TouchLayout::kGap * u, icon = TouchLayout::kIcon * u;
  StagePlaces p;
  p.phone = true;
  p.cornerScale = icon / (s.game().assets().spritePixels("buttonback").x * platform::Sprite::kUnitsPerPixel);
  // The back button 8 px under the safe top; its zone, twice its picture, reaches one picture
  // below its centre, and the cards start 8 px under that. The title shares its row.
  p.backY = touch.safeTop() - (TouchLayout::kGap + TouchLayout::kIcon / 2) * u;
  p.titleY = p.backY;
  p.titleHeight = kTitle * u;
  float top = p.backY - icon - gap, bottom = touch.safeBottom() + gap;
  float left = touch.safeLeft() + gap, right = touch.safeRight() - gap;

  // The cards as large as the room lets both ways, their picture's shape kept.
  Vec2 picture = s.game().assets().spritePixels("stagelocked") * platform::Sprite::kUnitsPerPixel;
  int columns = 0;
  for (int c : kPhoneColumns) {
    float scale = cardScaleFor(c, {right - left, top - bottom}, picture, gap);
    if (scale > p.cardScale) {
      p.cardScale = scale;
      columns = c;
    }
  }
  int rows = menus::Stages::kCount / columns;
  Vec2 card = picture * p.cardScale;
  float dx = step(right - left, card.x, columns, gap), dy = step(top - bottom, card.y, rows, gap);
  // What the steps leave over goes to the margins, so the grid stands in the middle of its room.
  float x0 = (left + right) / 2 - dx * static_cast<float>(columns - 1) / 2;
  float y0 = (top + bottom) / 2 + dy * static_cast<float>(rows - 1) / 2;
  for (int i = 0; i < menus::Stages::kCount; ++i)
    p.cards[static_cast<std::size_t>(i)] = {x0 + dx * static_cast<float>(i % columns),
                                            y0 - dy * static_cast<float>(i / columns)};

  // Two lines of 12 px: the score in the band's middle where the city then clears the stage's
  // picture, lower where it would not, but never down on the card's rim.
  p.cityHeight = p.scoreHeight = TouchLayout::kText * u;
  float lowest = -card.y / 2 + kScoreAboveEdge * u;
  float cityClear = -kPictureBottom * card.y - (kLineStep + TouchLayout::kText / 2 + 1) * u;
  p.scoreY = std::max(lowest, std::min(-kBandMiddle * card.y, cityClear));
  p.cityY = p.scoreY + kLineStep * u;
  return p;
}

}  // namespace scenes
