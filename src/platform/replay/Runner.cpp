#include "platform/replay/Runner.hpp"

#include <algorithm>

#include "platform/base/Diagnostics.hpp"
#include "platform/replay/ReplayDriver.hpp"
#include "platform/replay/ReplayRecorder.hpp"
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

bool Runner::standsStill(bool replaying, const RunOptions& options) {
  // A replay or a screenshot is a tool's run: it goes on whoever looks at the window.
  if (replaying || options.screenshot || !frontend_.paused()) return false;
  frontend_.idle(game_);
  frontend_.measureFrame();  // the time away is no frame time
  return true;
}

int Runner::run(RunOptions options) {
  harness_ = options.harness;
  game_.onSceneLoaded = [this](std::string_view name) {
    frontend_.sceneLaidOut(game_.input().screenWidth(), game_.input().screenHeight());
    say("@scene " + std::string(name));
  };
  // Built only for a harness to read: a player's ball hits cost no text.
  game_.onSound = [this](std::string_view cue) {
    if (harness_) say("@sound " + std::string(cue));
  };
  game_.input().setScreenSize(frontend_.width(), frontend_.height());

  std::optional<ReplayDriver> driver;
  if (options.replay)
    driver.emplace(std::move(*options.replay), game_, [this](const std::string& json) { say("@state " + json); });
  std::optional<ReplayRecorder> recorder;
  if (options.record) recorder.emplace(*options.record, options.seed);

  game_.loadScene(options.firstScene);
  frontend_.measureFrame();
  int exitCode = 0;
  for (int drawn = 0;; ++drawn) {
    if (game_.quitRequested()) {
      say("@quit");
      break;
    }
    InputFrame live = frontend_.poll();
    if (frontend_.closeRequested()) break;
    if (standsStill(driver && !driver->ended(), options)) continue;
    game_.input().setScreenSize(frontend_.width(), frontend_.height());
    InputFrame input;
    double dt;
    if (driver && !driver->ended()) {
      auto frame = driver->next();  // a bad streamed line throws ReplayError
      if (!frame) {
        if (!frontend_.live() || options.screenshot) break;
        continue;
      }
      input = frame->input;
      dt = frame->dt;
      frontend_.measureFrame();
    } else {
      if (!frontend_.live()) break;
      if (options.screenshot && drawn >= kScreenshotFrames) break;
      input = live;
      dt = std::min(frontend_.measureFrame(), Game::kMaxFrame);
    }
    if (recorder) recorder->frame(dt, input, game_);
    game_.runFrame(dt, input);
    frontend_.present(game_);
  }
  if (recorder)
    if (auto error = recorder->finish()) {
      warn(*error);
      exitCode = 1;
    }
  if (options.screenshot)
    if (auto error = frontend_.screenshot(*options.screenshot)) {
      warn(*error);
      exitCode = 1;
    }
  return exitCode;
}

}  // namespace platform
