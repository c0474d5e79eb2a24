/*
 * Builds a replay's text in memory and hands it to the disk in finish(). Frames with nothing to
 * tell only raise quiet_, which flushQuiet() turns into a single line. That has to happen before
 * any other line is added, or playback would run the quiet frames too late.
 */
#include "platform/replay/ReplayRecorder.hpp"

#include <cstdio>

#include "platform/files/AtomicFile.hpp"
#include "platform/scene/Game.hpp"
#include "platform/scene/Scene.hpp"

namespace platform {

namespace {
std::string format(const char* pattern, double a, double b = 0) {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, pattern, a, b);
  return buffer;
}
}  // namespace

ReplayRecorder::ReplayRecorder(std::filesystem::path file, std::uint64_t seed) : file_(std::move(file)) {
  text_ = "carom-replay 1\nseed " + std::to_string(seed) + "\n";
}

void ReplayRecorder::flushQuiet() {
  if (quiet_ > 0) text_ += "frames " + std::to_string(quiet_) + "\n";
  quiet_ = 0;
}

void ReplayRecorder::frame(double dt, const InputFrame& in, Game& game) {
  // dt_ starts unset, so the first frame always writes its length. Quiet frames counted so far ran
  // at the old length and must go out before the new one.
  if (!dt_ || *dt_ != dt) {
    flushQuiet();
    text_ += format("dt %.17g\n", dt);
    dt_ = dt;
  }
  // Press wins over release within one frame. A held pointer that stays put and an unheld one that
  // moves both give no verb: three such frames and then a press come out as "frames 3" and
  // "press".
  const char* verb = in.pressed                          ? "press"
                     : in.released                       ? "release"
                     : (in.held && in.position != last_) ? "move"
                                                         : nullptr;
  if (!verb && !in.back) {
    ++quiet_;
    return;
  }
  flushQuiet();
  if (in.back) {
    text_ += "back\n";
    return;
  }
  last_ = in.position;
  Vec2 w;
  if (Scene* s = game.scene())
    w = s->camera().screenToWorld(in.position, game.input().screenWidth(), game.input().screenHeight());
  // %.9g prints a float exactly, so the replay lands on the same world point.
  text_ += std::string(verb) + format(" %.9g %.9g\n", w.x, w.y);
}

std::optional<std::string> ReplayRecorder::finish() {
  flushQuiet();
  if (auto error = AtomicFile::write(file_, text_)) return file_.string() + ": " + error->text();
  return std::nullopt;
}

}  // namespace platform
