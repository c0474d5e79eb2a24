#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "campaign/LevelCatalogue.hpp"
#include "campaign/LevelRecord.hpp"
#include "platform/scene/Behaviour.hpp"
#include "table/Boundary.hpp"
#include "table/Shot.hpp"

namespace platform {
class Collider;
class Game;
class GameObject;
class RigidBody;
class Sequence;
}  // namespace platform

namespace sound {
class AudioManager;
}

namespace table {

/// The cue ball, and the state of play of the whole table: the shot cycle in every physics
/// step, the contact counting and rating of a shot, and the Campaign flow around the shots.
/// The Campaign operations are defined in campaign/CueBallCampaign.cpp (see HACKING.md).
class CueBall : public platform::Behaviour {
 public:
  using Boundary = table::Boundary;
  using BallPosition = campaign::BallPosition;

  /// The shot state: one per Game, shared by every object of the table, kept across scene loads.
  /// The controls write it during frames; the shot cycle reads it in physics steps.
  struct ClassWide {
    bool shootball = false;
    float force = 0;
    bool ballsStatic = true;
    bool whiteStatic = true;
    bool redStatic = true;
    bool yellowStatic = true;
    bool stateChanged = false;
    bool useRandomAngle = true;
    float cueBallX = 0;
    float cueBallY = 0;
    platform::Collider* wbCollider = nullptr;

    /// All three balls at rest, no moving/still edge pending and no stroke asked for: a table
    /// that starts here plays and rates nothing until the player strokes on it.
    void settle();
  };
  static ClassWide& classWide(platform::Game& game);

  /// Asks the next physics step for a stroke, as the slider does at every fire: `strength` is the
  /// slider's share of a full pull (0 to 1), `angle` the aim in radians from +y toward +x (none:
  /// a random direction, as with no aim line shown). The force and the direction are written
  /// even when `shoot` is false, as a pull too gentle to fire still writes them. Tests and tools
  /// play their strokes through this too.
  static void requestStroke(platform::Game& game, float strength, std::optional<float> angle, bool shoot = true);

  /// What the table scene hands the cue ball, all at once when it attaches it; nothing writes it
  /// later. No member has a default, so g++ (-Wextra) names any that the scene leaves out.
  struct Wiring {
    /// The force scale of a stroke and of spin (TableTuning::kStrokeScale).
    float speed;
    /// The scene's sound cues.
    sound::AudioManager* audioManager;
    /// The red and yellow balls: their bodies for the rest test, their objects for the layouts.
    platform::RigidBody* redBall;
    platform::RigidBody* yellowBall;
    platform::GameObject* ballRed;
    platform::GameObject* ballYellow;
    /// The four markers of the table's bounds.
    platform::GameObject* BoundaryHolder;
    /// The next-level and stage-complete notices, faded in and out by the Campaign.
    platform::GameObject* canGoNext;
    platform::GameObject* stageComplete;
    /// The HUD's pictures: both hit indicators idle, the lit "ballyellow" and "ballred" indicators,
    /// the four star indicators idle, and every star lit.
    std::string greyBall;
    std::string yBall;
    std::string rBall;
    std::string sTwo;
    std::string sThree;
    std::string sFour;
    std::string sEight;
    std::string sYellow;
  };
  explicit CueBall(Wiring wiring) : wired(std::move(wiring)) {}

  /// Sets up the table for its mode: bounds, references, HUD, star record, layouts, level.
  /// Runs before any physics step of the table.
  void onCreate() override;
  /// The shot cycle: publishes the cue ball, fires a requested stroke, tests the balls for rest
  /// and rates the shot once they all rest. Runs before each advance; the stroke acts at it.
  void onPhysicsStep() override;
  /// In Campaign, a press inside the table halts the balls and puts the layout back.
  void onFrame() override;
  /// Counts the cue ball's contacts, adds spin, lights the indicators. Runs after the advance.
  void onContactBegin(const platform::Contact& contact) override;

  void StopAllBalls();
  void ShootBall();
  void GoToPreviousLevel();
  void GoToNextLevel();

  // Read by tests and tools.
  int currentLevel() const { return level; }
  int unlockedLevel() const { return lastLevel; }
  int runningScore() const { return score; }
  int runningStars() const { return stars; }
  const BallPosition& layout(int l) const { return record(l).layout; }
  /// A level's whole catalogue entry: its layout, its proving stroke and its share.
  /// The shot on the table, or the last one until the next stroke.
  const Shot& currentShot() const { return shot; }
  const campaign::LevelRecord& record(int l) const { return ballLevelPositions.at(static_cast<std::size_t>(l)); }

  /// Set with the scene.
  const Wiring wired;
  /// The spin chosen on the selector, written by it at once: direction in degrees, strength 0 to 1.
  float spinAngle = 0;
  float spinLevel = 0;
  /// The shot cycle's memory: whether the table rested as the previous physics step began.
  bool previousState = true;
  /// The direction of the last force, stroke or spin (a sine and a cosine), and the last stroke's
  /// angle in radians.
  float xBias = 0;
  float yBias = 0;
  float theta = 0;
  /// The stars of every level's latest rated Campaign shot, indexed by level number.
  std::vector<std::int32_t> levelStars;
  /// HUD objects: the level arrows and the high score, found on creation; the HUD text found last.
  platform::GameObject* arLeft = nullptr;
  platform::GameObject* arRight = nullptr;
  platform::GameObject* highScore = nullptr;
  platform::GameObject* canvasObj = nullptr;

 private:
  /// Found on creation: the cue ball's own body and the table's playing area.
  platform::RigidBody* rb2d = nullptr;
  Boundary cueBoundary;
  /// Every level's catalogue entry (its layout, and the stroke that proves it), indexed by level
  /// number.
  std::vector<campaign::LevelRecord> ballLevelPositions;
  /// The cue ball's velocity as the last step began; its angle (degrees) and size are worked out
  /// only when a contact needs them.
  platform::Vec2 stepVelocity;
  float angleVel = 0;
  float magVel = 0;
  /// This shot: its stroke and the cue ball's contacts, which give the carom (`carambola`), the
  /// hits of each ball (`whiteBallHits`, `redBallHits`, `yellowBallHits`) and the cushions before
  /// the carom (`cushionHits`, and `scoreCushionsHit` once it is made).
  Shot shot;
  /// Practice: the running score and stars. Campaign: the totals over the passed levels, the
  /// level on the table, the highest unlocked and the number of levels.
  std::int32_t score = 0;
  std::int32_t stars = 0;
  std::int32_t level = 1;
  std::int32_t lastLevel = 1;
  std::int32_t endLevel = campaign::LevelCatalogue::kLevels;

  // The shot (table/CueBall.cpp).
  /// Whether the preference "Mode" holds this mode now: it is read afresh at every use.
  bool inMode(std::string_view mode) const;
  void ClearAchievements();
  void evaluateShot();
  void spinBlock(Touch touch);
  void lightIndicators();
  void placeLayout(int l);
  void setCanvasText(const char* child, const std::string& text);
  void setScore(int x);
  void setStars(int x);
  void setLevel(int x);

  // The Campaign (campaign/CueBallCampaign.cpp).
  void loadStarRecord();
  /// "LastLevel", or 1 when it holds no level.
  int unlockedFromPrefs();
  void campaignStartUp();
  void campaignStep(int points, int shotStars);
  /// The points and stars over the passed levels; a complete game also sets lastLevel to the cap
  /// (ProgressPrefs::kLastLevelCap), whatever "LastLevel" holds.
  void calculateScoreStarsTotal();
  void displayStars();
  void showArrows();
  /// The HUD of the level on the table: its label, the totals and its recorded stars.
  void showLevelHud();
  void moveToLevel(int l);
  platform::Sequence nextLevelFadeInOut();
  platform::Sequence stageCompleteFadeInOut();
  platform::Sequence fadeInOut(platform::GameObject* notice, float hold);
};

}  // namespace table
