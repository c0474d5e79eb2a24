/*
 * Plays a replay as a pull loop: next() hands out one frame per call until the replay ends.
 * Pending frame runs and waits are used up before another command is read, and commands without a
 * frame loop straight on to the following one. The caller must run each frame before asking again,
 * since waits watch the game's clock.
 */
#include "platform/replay/ReplayDriver.hpp"

#include <nlohmann/json.hpp>

#include "platform/replay/StateDump.hpp"
#include "platform/scene/Game.hpp"
#include "platform/scene/Scene.hpp"

namespace platform {

ReplayDriver::ReplayDriver(ReplaySource source, Game& game, std::function<void(const std::string&)> printState)
    : source_(std::move(source)), game_(game), printState_(std::move(printState)) {}

InputFrame ReplayDriver::idle() const {
  InputFrame f;
  f.held = held_;
  f.position = position_;
  return f;
}

InputFrame ReplayDriver::pointerAt(double x, double y) const {
  InputFrame f = idle();
  Vec2 world{static_cast<float>(x), static_cast<float>(y)};
  const Input& in = game_.input();
  // With no scene there is no camera to convert by, so the pointer stays where it was.
  if (Scene* s = game_.scene()) f.position = s->camera().worldToScreen(world, in.screenWidth(), in.screenHeight());
  return f;
}

ReplayDriver::Frame ReplayDriver::counted(Frame frame) {
  played_ += frame.dt;
  if (++framesPlayed_ > kMaxFrames || played_ > kMaxGameTime + 1e-6)
    throw ReplayError(source_.name() +
                      ": the replay plays past a day of game time or 86400000 frames, "
                      "the most one replay may play");
  return frame;
}

std::optional<ReplayDriver::Frame> ReplayDriver::next() {
  using K = ReplayCommand::Kind;
  while (!ended_) {
    if (framesLeft_ > 0) {
      --framesLeft_;
      return counted({idle(), dt_});
    }
    if (waitUntil_) {
      // The slack absorbs rounding: a wait of 1 s at 1/60 s ends after 60 frames even if their sum
      // falls just short.
      if (game_.time() + 1e-9 < *waitUntil_) return counted({idle(), dt_});
      waitUntil_.reset();
    }
    auto c = source_.next();
    if (!c || c->kind == K::Quit) {
      ended_ = true;
      // Only a quit command leaves c holding a value here; running out does not.
      quit_ = c.has_value();
      break;
    }
    switch (c->kind) {
      case K::Seed:
        game_.random().reseed(c->count);
        break;
      case K::Dt:
        dt_ = c->x;
        break;
      case K::State:
        printState_(StateDump::of(game_).dump());
        break;
      case K::Frames:
        framesLeft_ = c->count;
        break;
      case K::Wait:
        waitUntil_ = game_.time() + c->x;
        break;
      case K::Back: {
        InputFrame f = idle();
        f.back = true;
        return counted({f, dt_});
      }
      case K::Press:
      case K::Move:
      case K::Release: {
        InputFrame f = pointerAt(c->x, c->y);
        f.pressed = c->kind == K::Press;
        f.released = c->kind == K::Release;
        // A move counts as held too, even with no press before it; later idle frames repeat this
        // state.
        held_ = f.held = c->kind != K::Release;
        position_ = f.position;
        return counted({f, dt_});
      }
      case K::Quit:
        break;
    }
  }
  return std::nullopt;
}

}  // namespace platform
