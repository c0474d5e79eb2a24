#include "scenes/LevelScene.hpp"

#include <algorithm>
#include <string>

#include "campaign/LevelCatalogue.hpp"
#include "menus/Levels.hpp"
#include "menus/LoadStages.hpp"
#include "menus/SceneNames.hpp"
#include "platform/scene/Game.hpp"
#include "platform/scene/Sprite.hpp"
#include "scenes/CornerButtons.hpp"
#include "scenes/SceneKit.hpp"
#include "scenes/TouchLayout.hpp"
#include "sound/AudioManager.hpp"

namespace scenes {

using platform::GameObject;
using platform::Scene;
using platform::Vec2;

namespace {

constexpr float kCardScale = 0.9f;
constexpr Vec2 kCard{3.0f * kCardScale, 1.9f * kCardScale};
constexpr float kGap = 0.22f;
constexpr float kMargin = 0.3f;
constexpr float kTitleBand = 1.1f;
// The card's plain lower band, where its city and score go, measured from the card's centre.
constexpr float kCityY = -0.44f;
constexpr float kScoreY = -0.69f;
constexpr platform::Color kDim{0.6f, 0.62f, 0.66f, 1};

using Attach = void (*)(GameObject&, sound::AudioManager&);
template <class Button>
void attach(GameObject& card, sound::AudioManager& audio) {
  card.addBehaviour<Button>().audioManager = &audio;
}
constexpr Attach kButtons[menus::Stages::kCount] = {
    attach<menus::Load01>, attach<menus::Load02>, attach<menus::Load03>, attach<menus::Load04>, attach<menus::Load05>,
    attach<menus::Load06>, attach<menus::Load07>, attach<menus::Load08>, attach<menus::Load09>, attach<menus::Load10>,
    attach<menus::Load11>, attach<menus::Load12>, attach<menus::Load13>, attach<menus::Load14>, attach<menus::Load15>,
    attach<menus::Load16>, attach<menus::Load17>, attach<menus::Load18>, attach<menus::Load19>, attach<menus::Load20>,
    attach<menus::Load21>, attach<menus::Load22>, attach<menus::Load23>, attach<menus::Load24>,
};

/// The cards' arrangement: 24 cards in columns x rows, and the world box it needs.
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

/// The card's two lines: a desktop's sizes, or on a phone 12 CSS px each, spread over the band.
struct CardText {
  float cityY = kCityY, scoreY = kScoreY, city = 0.24f, score = 0.2f;
  static CardText of(const Scene& s) {
    TouchLayout touch(s);
    CardText t;
    if (!touch.phone()) return t;
    t.city = t.score = std::max(t.city, touch.units(TouchLayout::kText));
    t.cityY = -0.37f;
    t.scoreY = -0.665f;
    return t;
  }
};

void buildCard(Scene& s, const Grid& grid, int k, GameObject& canvas, sound::AudioManager& audio, const CardText& t) {
  Vec2 at = grid.cardAt(k - 1);
  auto& card = SceneKit::sprite(s, menus::Stages::pictureName(k), "stagelocked", at, 5, kCardScale);
  kButtons[k - 1](card, audio);
  std::string city(campaign::LevelCatalogue::cityNames()[static_cast<std::size_t>(k - 1)]);
  SceneKit::text(s, "city" + std::to_string(k), city, {at.x, at.y + t.cityY}, t.city);
  // Until Levels finds the stage open and writes its score. The first stage is always open.
  auto& score =
      *SceneKit::text(s, menus::Stages::textName(k), "Locked", {at.x, at.y + t.scoreY}, t.score, &canvas).findText();
  score.color = kDim;
  if (k == 1) {
    score.text = "Score 0";
    score.color = SceneKit::kGold;
  }
}

}  // namespace

void LevelScene::build(Scene& s) {
  const platform::Input& in = s.game().input();
  Grid grid = Grid::bestFor(static_cast<float>(in.screenWidth()) / static_cast<float>(in.screenHeight()));
  TouchLayout::fitCamera(s, grid.size.x, grid.size.y, {0, 0});
  auto& levels = s.createObject("Levels").addBehaviour<menus::Levels>();
  levels.unlocked = "stageunlocked";
  s.game().assets().spritePixels(levels.unlocked);  // a missing picture fails at load

  SceneKit::backdrop(s);
  sound::AudioManager& audio = SceneKit::audio(s, false);
  SceneKit::text(s, "title", "Stages", {0, grid.titleY()}, 0.62f).findText()->color = SceneKit::kGold;
  auto& canvas = s.createObject(menus::SceneNames::kStageCanvas);
  CardText text = CardText::of(s);
  for (int k = 1; k <= menus::Stages::kCount; ++k) buildCard(s, grid, k, canvas, audio, text);
  TouchLayout touch(s);
  float cornerScale = touch.phone()
                          ? touch.units(TouchLayout::kIcon) /
                                (s.game().assets().spritePixels("buttonback").x * platform::Sprite::kUnitsPerPixel)
                          : CornerButtons::kScale;
  CornerButtons::back(s, audio, grid.titleY(), cornerScale);
  CornerButtons::escape(s);
}

}  // namespace scenes
