#include "platform/replay/Runner.hpp"

#include <algorithm>

#include "platform/base/Diagnostics.hpp"
#include "platform/scene/Frontend.hpp"
#include "platform/scene/Game.hpp"

namespace platform {

namespace {
// Without a replay, a screenshot run draws this many frames first, so the scene has settled.
constexpr int kScreenshotFrames = 3;
}  // namespace

Runner::Runner(Game& game, Frontend& frontend, std::ostream& out) : game_(game), frontend_(frontend), out_(out) {}

void Runner::say(const std::string& line) {
  if (!harness_) return;
  out_ << line << '\n';
  out_.flush();
}

void Runner::screen() {
  Input& in = game_.input();
  in.setScreenSize(frontend_.width(), frontend_.height());
  in.setPixelRatio(frontend_.pixelRatio());
  in.setSafeArea(frontend_.safeArea());
}

bool Runner::standsStill(bool replaying) {
  // A replay or a screenshot is a tool's run: it goes on whoever looks at the window.
  if (replaying || options_.screenshot || !frontend_.paused()) return false;
  frontend_.idle(game_);
  frontend_.measureFrame();  // the time away is no frame time
  return true;
}

int Runner::run(RunOptions options) {
  start(std::move(options));
  while (pass()) {
  }
  return finish();
}

void Runner::start(RunOptions options) {
  options_ = std::move(options);
  harness_ = options_.harness;
  game_.onSceneLoaded = [this](std::string_view name) {
    frontend_.sceneLaidOut(game_.input().screenWidth(), game_.input().screenHeight());
    say("@scene " + std::string(name));
  };
  // Built only for a harness to read: a player's ball hits cost no text.
  game_.onSound = [this](std::string_view cue) {
    if (harness_) say("@sound " + std::string(cue));
  };
  screen();
  if (Haptics* motor = frontend_.haptics()) game_.setHaptics(*motor);

  if (options_.replay)
    driver_.emplace(std::move(*options_.replay), game_, [this](const std::string& json) { say("@state " + json); });
  options_.replay.reset();
  if (options_.record) recorder_.emplace(*options_.record, options_.seed);

  game_.loadScene(options_.firstScene);
  frontend_.measureFrame();
  drawn_ = 0;
}

bool Runner::pass() {
  if (game_.quitRequested()) {
    say("@quit");
    return false;
  }
  InputFrame live = frontend_.poll();
  if (frontend_.closeRequested()) return false;
  if (standsStill(driver_ && !driver_->ended())) return true;
  screen();
  InputFrame input;
  double dt;
  if (driver_ && !driver_->ended()) {
    auto frame = driver_->next();  // a bad streamed line throws ReplayError
    if (!frame) return frontend_.live() && !options_.screenshot && !driver_->quitAsked();
    input = frame->input;
    dt = frame->dt;
    frontend_.measureFrame();
  } else {
    if (!frontend_.live()) return false;
    if (options_.screenshot && drawn_ >= kScreenshotFrames) return false;
    input = live;
    dt = std::min(frontend_.measureFrame(), Game::kMaxFrame);
  }
  if (recorder_) recorder_->frame(dt, input, game_);
  game_.runFrame(dt, input);
  frontend_.present(game_);
  ++drawn_;
  return true;
}

int Runner::finish() {
  int exitCode = 0;
  if (recorder_)
    if (auto error = recorder_->finish()) {
      warn(*error);
      exitCode = 1;
    }
  recorder_.reset();
  if (options_.screenshot)
    if (auto error = frontend_.screenshot(*options_.screenshot)) {
      warn(*error);
      exitCode = 1;
    }
  return exitCode;
}

}  // namespace platform
