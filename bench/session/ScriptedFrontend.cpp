/*
 * Stands between the game and its real window, replacing the player's pointer with a script and
 * charging each frame's allocations to a kind of work. poll() advances a state machine that
 * settles, sends one touch a frame, waits for the ball to be rated, then lets a short tail pass
 * before the next shot. It leaves the frame's kind in doing_, which present() reads after drawing.
 * The rating count kept by the sound wrapper is what ends the rolling.
 */
#include "ScriptedFrontend.hpp"

#include "AllocationCounter.hpp"
#include "platform/scene/Game.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/Sprite.hpp"
#include "platform/sdl/SdlFrontend.hpp"
#include "table/CueBall.hpp"
#include "table/TableNames.hpp"

namespace bench {

namespace {
// Long enough for the table's first pictures to be drawn and its texts set.
constexpr int kSettleFrames = 120;
// After the rating: the HUD's new figures and, in Campaign, the layout placed again.
constexpr int kTailFrames = 30;
// The longest stroke rests in about nine seconds.
constexpr int kRollLimit = 900;
}  // namespace

void RatingEar::play(const std::string& clip, float volumeScale) {
  bool win = clip == "simplewin" || clip == "bonuswin" || clip == "extrabonuswin";
  // A win clip raises both counts and "nowin" only the first, so caroms_ never exceeds ratings_;
  // other clips pass through uncounted.
  if (win || clip == "nowin") ++ratings_;
  if (win) ++caroms_;
  device_.play(clip, volumeScale);
}

ScriptedFrontend::ScriptedFrontend(platform::SdlFrontend& window, RatingEar& ear, FileWatch& saves, int shots)
    : window_(window), ear_(ear), saves_(saves), shots_(shots), left_(kSettleFrames) {}

bool ScriptedFrontend::closeRequested() const { return shot_ >= shots_ || window_.closeRequested(); }
int ScriptedFrontend::width() const { return window_.width(); }
int ScriptedFrontend::height() const { return window_.height(); }

double ScriptedFrontend::measureFrame() {
  window_.measureFrame();
  // The window's measured time is dropped for a fixed step, so game time does not depend on how
  // fast the machine draws.
  return 1.0 / 60.0;
}

std::optional<std::string> ScriptedFrontend::screenshot(const std::filesystem::path& file) {
  return window_.screenshot(file);
}

void ScriptedFrontend::sceneLaidOut(int width, int height) {
  loaded_ = true;
  window_.sceneLaidOut(width, height);
}

platform::InputFrame ScriptedFrontend::poll() {
  window_.poll();  // the window's own events, as in play; the hand is the script's
  // The game is first known after one present(); until then the script stays where it is.
  if (!game_) return {};
  return next(*game_);
}

void ScriptedFrontend::present(platform::Game& game) {
  game_ = &game;
  window_.present(game);
  // Read before the checks below, so whatever they allocate is not charged to this frame.
  std::uint64_t now = AllocationCounter::count();
  SessionTally::Kind kind = doing_;
  if (ear_.ratings() != ratingsAtFrame_) kind = SessionTally::Rating;
  // Asked on every frame, even one that will count as a load, so that old events are not charged
  // to a later frame. The later tests win: load over save over rating over doing_.
  if (saves_.changed()) kind = SessionTally::Save;
  if (loaded_) kind = SessionTally::SceneLoad;
  tally_.add(kind, now - allocationsAtFrame_);
  loaded_ = false;
  ratingsAtFrame_ = ear_.ratings();
  // The tally's own work is in this frame's count; the next frame starts here.
  allocationsAtFrame_ = AllocationCounter::count();
}

void ScriptedFrontend::beginShot(platform::Game& game) {
  table::CueBall::ClassWide& shot = table::CueBall::classWide(game);
  platform::GameObject* slider = game.scene()->find("shooter");
  float y = slider->position().y, half = slider->sprite()->visibleBounds().extents.y;
  platform::Vec2 red = game.scene()->find(table::TableNames::kRed)->position().xy();
  // World y grows upwards, so the slider's upper edge is the no-strength end and comes first.
  script_.emplace(shot_, platform::Vec2{shot.cueBallX, shot.cueBallY}, red, y + half, y - half);
  touch_ = 0;
  ratingsAtShot_ = ear_.ratings();
  state_ = State::Touching;
}

platform::InputFrame ScriptedFrontend::pointer(platform::Game& game, const ShotScript::Touch& touch) {
  const platform::Input& in = game.input();
  at_ = game.scene()->camera().worldToScreen(touch.at, in.screenWidth(), in.screenHeight());
  platform::InputFrame f;
  f.position = at_;
  f.pressed = touch.kind == ShotScript::Touch::Press;
  f.released = touch.kind == ShotScript::Touch::Release;
  // Position and held state outlive the touch, so idle frames repeat them and the pointer neither
  // jumps nor lets go by itself.
  held_ = f.held = !f.released;
  return f;
}

platform::InputFrame ScriptedFrontend::next(platform::Game& game) {
  platform::InputFrame idle;
  idle.position = at_;
  idle.held = held_;
  switch (state_) {
    case State::Settle:
      doing_ = SessionTally::Settle;
      // With 120 to settle, 119 polls are idle and the 120th goes straight on to the first touch.
      if (--left_ > 0) return idle;
      beginShot(game);
      [[fallthrough]];
    case State::Touching: {
      const ShotScript::Touch& t = (*script_)[touch_++];
      doing_ = t.phase == ShotScript::Phase::Aim    ? SessionTally::Aim
               : t.phase == ShotScript::Phase::Spin ? SessionTally::Spin
                                                    : SessionTally::Stroke;
      if (touch_ == script_->size()) {
        state_ = State::Rolling;
        rolled_ = 0;
      }
      return pointer(game, t);
    }
    case State::Rolling:
      doing_ = SessionTally::Roll;
      // A count above the one stored by beginShot() means this shot was rated.
      if (ear_.ratings() > ratingsAtShot_) {
        state_ = State::Tail;
        left_ = kTailFrames;
      } else if (++rolled_ > kRollLimit) {
        throw std::runtime_error("carom: shot " + std::to_string(shot_) + " of the session was never rated");
      }
      return idle;
    case State::Tail:
      // doing_ is still Roll here, so tail frames are tallied as rolling unless present() finds a
      // stronger kind.
      if (--left_ > 0) return idle;
      // After the last shot no new script is made; closeRequested() turns true instead.
      if (++shot_ < shots_) beginShot(game);
      return idle;
  }
  return idle;
}

}  // namespace bench
