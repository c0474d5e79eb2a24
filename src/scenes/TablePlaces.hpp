#pragma once

#include <array>

#include "platform/base/Vec2.hpp"

namespace platform {
class Scene;
}

namespace scenes {

class TouchLayout;

/// Where the table screen puts its HUD and controls, and how large, with the camera that shows
/// them. A desktop screen gets one fixed arrangement; a phone's is worked out from its size in
/// CSS pixels, so every control a finger uses is large enough for one and the table takes what
/// is left.
struct TablePlaces {
  bool phone = false;
  // The HUD row over the table.
  float hudY = 0;
  platform::Vec2 leftArrow, rightArrow;
  float leftArrowScale = 0, rightArrowScale = 0;
  platform::Vec2 levelText, score, highScore, starsIcon, starsText;
  float levelHeight = 0, figureHeight = 0, highScoreHeight = 0, starsIconScale = 0;
  /// The red and yellow hit indicators, then the four star indicators.
  std::array<platform::Vec2, 6> indicators;
  platform::Vec2 indicator(int i) const { return indicators[static_cast<std::size_t>(i)]; }
  float cornerScale = 0;
  // The column beside the table.
  float columnX = 0, sliderScale = 0, sliderTop = 0, powerLabelY = 0, labelHeight = 0;
  platform::Vec2 spin;
  float spinScale = 0, spinLabelY = 0;
  float spinBallScale = 0;
  // The coach's column left of the table, from the top: the lesson's "?", the hint, the last shot
  // again with its speed's label this far under its picture's centre, inside its press zone.
  platform::Vec2 help, hint, replay;
  float coachScale = 0, replayLabelDrop = 0, replayLabelHeight = 0;
  float lessonTextHeight = 0;

  /// Fits the scene's camera and places everything for the screen the scene is built for.
  static TablePlaces fit(platform::Scene& s);

 private:
  static TablePlaces desktop(platform::Scene& s);
  static TablePlaces forPhone(platform::Scene& s);
  static void placeCoach(TablePlaces& p, const TouchLayout& touch, float u);
};

}  // namespace scenes
