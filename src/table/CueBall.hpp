#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/Behaviour.hpp"
#include "table/BallPosition.hpp"
#include "table/Boundary.hpp"
#include "table/Shot.hpp"
#include "table/ShotCycle.hpp"
#include "table/TableCampaign.hpp"
#include "table/TableHud.hpp"

namespace platform {
class Collider;
class Game;
class GameObject;
class RigidBody;
}  // namespace platform

namespace sound {
class AudioManager;
}

namespace table {

/// The cue ball: the shot cycle in every physics step, the stroke, the spin, and the counting of
/// a shot's contacts, which it rates and hands to its listeners (the HUD, then the Campaign).
class CueBall : public platform::Behaviour {
 public:
  using Boundary = table::Boundary;
  using BallPosition = table::BallPosition;

  /// The shot state: one per Game, shared by every object of the table, kept across scene loads.
  /// The controls write the request during frames; the shot cycle takes it up in physics steps.
  struct ClassWide {
    bool shootball = false;
    float force = 0;
    /// Where the shot stands: at rest, asked for, rolling.
    ShotCycle cycle;
    bool ballsStatic() const { return cycle.ballsStatic(); }
    bool useRandomAngle = true;
    float cueBallX = 0;
    float cueBallY = 0;
    platform::Collider* wbCollider = nullptr;

    /// All three balls at rest, no edge pending and no stroke asked for: a table that starts here
    /// plays and rates nothing until the player strokes on it.
    void settle();
    /// At rest, asked for or rolling.
    ShotCycle::Phase phase() const;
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

  /// The Campaign this table plays, set by the scene right after it attaches the cue ball.
  void playCampaign(std::unique_ptr<TableCampaign> campaign) { campaign_ = std::move(campaign); }
  /// Adds a listener told of every rated shot after the HUD and the Campaign; it must live as
  /// long as the table scene. Only from onCreate or a frame.
  void addShotListener(ShotListener& listener) { extraListeners.push_back(&listener); }

  /// Sets up the table for its mode: bounds, references, HUD, then the Campaign's start-up.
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
  /// Puts the three balls on a layout, kept on the cloth; velocities are left alone.
  void placeLayout(const BallPosition& layout);

  TableHud& hud() { return *hud_; }
  TableCampaign* campaign() const { return campaign_.get(); }
  const Boundary& boundary() const { return cueBoundary; }
  /// The shot on the table, or the last one until the next stroke.
  const Shot& currentShot() const { return shot; }
  // Read by tests and tools.
  int currentLevel() const { return campaign_ ? campaign_->level() : 1; }
  int unlockedLevel() const { return campaign_ ? campaign_->unlockedLevel() : 1; }
  int runningScore() const { return hud_->runningScore(); }
  int runningStars() const { return hud_->runningStars(); }

  /// Set with the scene.
  const Wiring wired;
  /// The spin chosen on the selector, written by it at once: direction in degrees, strength 0 to 1.
  float spinAngle = 0;
  float spinLevel = 0;
  /// The direction of the last force, stroke or spin (a sine and a cosine), and the last stroke's
  /// angle in radians.
  float xBias = 0;
  float yBias = 0;
  float theta = 0;
  /// HUD objects: the level arrows, found on creation, and the high score, hidden in Campaign.
  platform::GameObject* arLeft = nullptr;
  platform::GameObject* arRight = nullptr;
  platform::GameObject* highScore = nullptr;

 private:
  /// Found on creation: the cue ball's own body and the table's playing area.
  platform::RigidBody* rb2d = nullptr;
  Boundary cueBoundary;
  /// The cue ball's velocity as the last step began; its angle (degrees) and size are worked out
  /// only when a contact needs them.
  platform::Vec2 stepVelocity;
  float angleVel = 0;
  float magVel = 0;
  /// This shot: its stroke and the cue ball's contacts, which give the carom (`carambola`), the
  /// hits of each ball (`whiteBallHits`, `redBallHits`, `yellowBallHits`) and the cushions before
  /// the carom (`cushionHits`, and `scoreCushionsHit` once it is made).
  Shot shot;
  std::optional<TableHud> hud_;
  std::unique_ptr<TableCampaign> campaign_;
  std::vector<ShotListener*> extraListeners;

  /// Whether the preference "Mode" holds this mode now: it is read afresh at every use.
  bool inMode(std::string_view mode) const;
  /// Rest test of one ball: stops it dead below the rest speed.
  static bool rests(platform::RigidBody* body);
  void ClearAchievements();
  void evaluateShot();
  void spinBlock(Touch touch);
};

}  // namespace table
