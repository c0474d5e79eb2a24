#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "campaign/BallPosition.hpp"
#include "platform/scene/Behaviour.hpp"
#include "table/Boundary.hpp"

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
class CueBall : public platform::Behaviour {
 public:
  using Boundary = table::Boundary;
  using BallPosition = campaign::BallPosition;

  /// The shot state: one per Game, shared by every object of the table, kept across scene loads.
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
  };
  static ClassWide& classWide(platform::Game& game);

 private:
  std::vector<BallPosition> ballLevelPositions;

 public:
  std::vector<std::int32_t> levelStars;
  float speed = 0;

 private:
  platform::RigidBody* rb2d = nullptr;

 public:
  platform::GameObject* canGoNext = nullptr;
  platform::GameObject* stageComplete = nullptr;
  bool previousState = true;
  float xBias = 0;
  float yBias = 0;
  float theta = 0;
  std::string greyBall;
  std::string yBall;
  std::string rBall;
  std::string sTwo;
  std::string sThree;
  std::string sFour;
  std::string sEight;
  std::string sYellow;

 private:
  bool carambola = false;
  std::int32_t cushionHits = 0;
  std::int32_t redBallHits = 0;
  std::int32_t yellowBallHits = 0;
  std::int32_t scoreCushionsHit = 0;

 public:
  sound::AudioManager* audioManager = nullptr;
  platform::RigidBody* redBall = nullptr;
  platform::RigidBody* yellowBall = nullptr;

 private:
  // The cue ball's velocity as the last step began; its angle and size are worked out only when
  // a contact needs them.
  platform::Vec2 stepVelocity;
  float angleVel = 0;
  float magVel = 0;

 public:
  float spinAngle = 0;
  float spinLevel = 0;

 private:
  std::int32_t whiteBallHits = 0;

 public:
  platform::GameObject* arLeft = nullptr;
  platform::GameObject* arRight = nullptr;
  platform::GameObject* highScore = nullptr;
  platform::GameObject* canvasObj = nullptr;
  platform::GameObject* ballRed = nullptr;
  platform::GameObject* ballYellow = nullptr;

 private:
  std::int32_t score = 0;
  std::int32_t level = 1;
  std::int32_t lastLevel = 1;
  std::int32_t endLevel = 2400;
  std::int32_t stars = 0;

 public:
  platform::GameObject* BoundaryHolder = nullptr;

 private:
  Boundary cueBoundary;

 public:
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
  const BallPosition& layout(int l) const { return ballLevelPositions.at(static_cast<std::size_t>(l)); }

 private:
  void ClearAchievements();
  void evaluateShot();
  void campaignStep(int points, int shotStars);
  void spinBlock(const std::string& other);
  void lightIndicators();
  void placeLayout(int l);
  void loadStarRecord();
  int unlockedFromPrefs();
  void campaignStartUp();
  void setScore(int x);
  void setStars(int x);
  void setLevel(int x);
  void setCanvasText(const char* child, const std::string& text);
  void calculateScoreStarsTotal();
  void displayStars();
  void showArrows();
  void moveToLevel(int l);
  platform::Sequence nextLevelFadeInOut();
  platform::Sequence stageCompleteFadeInOut();
  platform::Sequence fadeInOut(platform::GameObject* notice, float hold);
};

}  // namespace table
