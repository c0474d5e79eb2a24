#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "table/ShotListener.hpp"

namespace platform {
class PrefsStore;
class Scene;
}  // namespace platform

namespace table {

/// The table's head-up display: the level label, the score, the stars and the high score, the
/// two hit indicators and the four star indicators. Every text and indicator is found by name at
/// each use. As a listener it keeps the Practice totals, shot after shot.
class TableHud : public ShotListener {
 public:
  /// The pictures of the indicators: both hit indicators idle, the lit yellow and red hits, the
  /// four star indicators idle, and every star lit.
  struct Pictures {
    std::string greyBall, yBall, rBall, sTwo, sThree, sFour, sEight, sYellow;
  };
  /// The label of the Practice table.
  static constexpr std::string_view kPracticeLabel = "Challenge";

  TableHud(platform::Scene& scene, platform::PrefsStore& prefs, Pictures pictures)
      : scene_(scene), prefs_(prefs), pictures_(std::move(pictures)) {}

  /// "Score x"; in Practice a score above the stored best becomes the best.
  void setScore(int x);
  void setStars(int x);
  /// Writes the level label; nothing leaves it as it is.
  void setLevel(const std::optional<std::string>& label);
  void showHighScore();

  /// Both hit indicators and every star idle, as a stroke starts.
  void clearIndicators();
  /// The hits of the shot so far and, once it is a carom, a star per cushion before it.
  void lightIndicators(const Shot& shot);
  /// A level's recorded stars on the star indicators; a count outside 0 to 4 changes none.
  void displayStars(int n);
  /// Both hit indicators idle, as a new level comes on the table.
  void greyHits();

  /// In Practice, adds the shot to the running totals and shows them.
  void onShotRated(const Shot& shot, const ShotRating& rating) override;
  int runningScore() const { return score; }
  int runningStars() const { return stars; }

 private:
  void setCanvasText(const char* child, const std::string& text);
  void setIndicator(const char* name, const std::string& picture);

  platform::Scene& scene_;
  platform::PrefsStore& prefs_;
  const Pictures pictures_;
  /// Practice: the score and stars since the table scene started.
  int score = 0;
  int stars = 0;
};

}  // namespace table
