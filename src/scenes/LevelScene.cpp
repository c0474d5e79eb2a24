/*
 * Builds the stage select screen from one numbered loop. Each pass makes a card, its button, its
 * city and its score line, all placed by the layout worked out at the start. The cards begin in
 * their locked look, and the Levels behaviour holds the name of the picture for an open stage.
 */
#include "scenes/LevelScene.hpp"

#include <string>

#include "campaign/LevelCatalogue.hpp"
#include "menus/Levels.hpp"
#include "menus/LoadStages.hpp"
#include "menus/SceneNames.hpp"
#include "platform/scene/Game.hpp"
#include "scenes/CornerButtons.hpp"
#include "scenes/SceneKit.hpp"
#include "scenes/StagePlaces.hpp"
#include "sound/AudioManager.hpp"

namespace scenes {

using platform::GameObject;
using platform::Scene;
using platform::Vec2;

namespace {

constexpr platform::Color kDim{0.6f, 0.62f, 0.66f, 1};

using Attach = void (*)(GameObject&, sound::AudioManager&);
// Gives each button type a plain function of the same shape, so that a stage number can pick the
// type from a table at run time.
template <class Button>
void attach(GameObject& card, sound::AudioManager& audio) {
  card.addBehaviour<Button>().audioManager = &audio;
}
// Ordered by stage, entry 0 being stage 1. A larger kCount needs more entries here: those left out
// would be null, and buildCard calls its entry without a check.
constexpr Attach kButtons[menus::Stages::kCount] = {
    attach<menus::Load01>, attach<menus::Load02>, attach<menus::Load03>, attach<menus::Load04>, attach<menus::Load05>,
    attach<menus::Load06>, attach<menus::Load07>, attach<menus::Load08>, attach<menus::Load09>, attach<menus::Load10>,
    attach<menus::Load11>, attach<menus::Load12>, attach<menus::Load13>, attach<menus::Load14>, attach<menus::Load15>,
    attach<menus::Load16>, attach<menus::Load17>, attach<menus::Load18>, attach<menus::Load19>, attach<menus::Load20>,
    attach<menus::Load21>, attach<menus::Load22>, attach<menus::Load23>, attach<menus::Load24>,
};

// Stages count from 1 while the arrays count from 0: k = 24 uses entry 23 of both the buttons and
// the city names.
void buildCard(Scene& s, const StagePlaces& places, int k, GameObject& canvas, sound::AudioManager& audio) {
  Vec2 at = places.card(k);
  auto& card = SceneKit::sprite(s, menus::Stages::pictureName(k), "stagelocked", at, 5, places.cardScale);
  kButtons[k - 1](card, audio);
  std::string city(campaign::LevelCatalogue::cityNames()[static_cast<std::size_t>(k - 1)]);
  SceneKit::text(s, "city" + std::to_string(k), city, {at.x, at.y + places.cityY}, places.cityHeight);
  // Until Levels finds the stage open and writes its score. The first stage is always open.
  auto& score = *SceneKit::text(s, menus::Stages::textName(k), "Locked", {at.x, at.y + places.scoreY},
                                places.scoreHeight, &canvas)
                     .findText();
  score.color = kDim;
  if (k == 1) {
    score.text = "Score 0";
    score.color = SceneKit::kGold;
  }
}

}  // namespace

void LevelScene::build(Scene& s) {
  StagePlaces places = StagePlaces::fit(s);
  auto& levels = s.createObject("Levels").addBehaviour<menus::Levels>();
  levels.unlocked = "stageunlocked";
  s.game().assets().spritePixels(levels.unlocked);  // a missing picture fails at load

  SceneKit::backdrop(s);
  sound::AudioManager& audio = SceneKit::audio(s, false);
  SceneKit::text(s, "title", "Stages", {0, places.titleY}, places.titleHeight).findText()->color = SceneKit::kGold;
  // Holds the score lines; the title and the city names stay outside it.
  auto& canvas = s.createObject(menus::SceneNames::kStageCanvas);
  for (int k = 1; k <= menus::Stages::kCount; ++k) buildCard(s, places, k, canvas, audio);
  // This screen has no quit button, so the back button and the back key are added singly, at a
  // height the layout has already chosen.
  CornerButtons::back(s, audio, places.backY, places.cornerScale);
  CornerButtons::escape(s);
}

}  // namespace scenes
