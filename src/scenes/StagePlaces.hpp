#pragma once

#include <array>

#include "menus/Stages.hpp"
#include "platform/base/Vec2.hpp"

namespace platform {
class Scene;
}

namespace scenes {

/// Where the stage select screen puts its cards, their words, the title and the back button,
/// with the camera that shows them. A desktop screen gets the grid that shows the cards largest
/// for its shape; a phone's is worked out from its safe area in CSS pixels, so that every card
/// is a finger's zone apart from the next and all 24 fit without scrolling.
struct StagePlaces {
  bool phone = false;
  /// Card centres, stage 1 first, and the scale their 300 x 190 picture is drawn at.
  std::array<platform::Vec2, menus::Stages::kCount> cards{};
  float cardScale = 0;
  // The city's and the score's lines, measured from the card's centre, and their heights.
  float cityY = 0, scoreY = 0, cityHeight = 0, scoreHeight = 0;
  float titleY = 0, titleHeight = 0;
  float backY = 0, cornerScale = 0;

  platform::Vec2 card(int stage) const { return cards[static_cast<std::size_t>(stage - 1)]; }

  /// Fits the scene's camera and places everything for the screen the scene is built for.
  static StagePlaces fit(platform::Scene& s);

 private:
  static StagePlaces desktop(platform::Scene& s);
  static StagePlaces forPhone(platform::Scene& s);
};

}  // namespace scenes
