// A replay file as the game takes it from --replay, of any shape or size: read and checked whole
// before the game starts. A bad file is refused with its name and line; a good one gives
// commands that all hold values the driver can use, and drives the real table with them, in
// Campaign, without a fault: the balls keep finite coordinates whatever the pointer does.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "FuzzDir.hpp"
#include "platform/headless/RecordingAudio.hpp"
#include "platform/replay/ReplayDriver.hpp"
#include "platform/replay/ReplaySource.hpp"
#include "platform/scene/Game.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "scenes/SceneCatalog.hpp"

namespace {

using platform::ReplayCommand;

/// Enough for a stroke and the balls coming to rest; a replay may ask for far more.
constexpr int kFrames = 600;
/// A state dump of the table costs milliseconds here: a file grown to a megabyte of "state"
/// lines asks for thousands between two frames, which proves nothing new and only runs long.
constexpr int kStates = 100;

void check(const ReplayCommand& c) {
  using K = ReplayCommand::Kind;
  if (c.line < 2) std::abort();  // the header is line 1 and never a command
  if (!std::isfinite(c.x) || !std::isfinite(c.y)) std::abort();
  if (std::fabs(c.x) > ReplayCommand::kMaxCoordinate || std::fabs(c.y) > ReplayCommand::kMaxCoordinate) std::abort();
  if (c.kind == K::Dt && !(c.x >= ReplayCommand::kMinDt && c.x <= 10)) std::abort();
  if (c.kind == K::Wait && !(c.x >= 0 && c.x <= ReplayCommand::kMaxWait)) std::abort();
  if (c.kind == K::Frames && c.count > ReplayCommand::kMaxFrames) std::abort();
}

void expectFinite(platform::Game& game) {
  platform::Scene* scene = game.scene();
  if (!scene || scene->name() != "GameScene") return;
  for (const char* name : {"ballwhite", "ballred", "ballyellow"}) {
    platform::Vec3 p = scene->find(name)->position();
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) std::abort();
  }
}

void play(const FuzzDir& dir, platform::ReplaySource source) {
  platform::RecordingAudio audio;
  platform::Game game(platform::GameConfig{dir / "prefs.json", dir / "data", CAROM_FUZZ_ASSETS, 1}, audio);
  game.prefs().setString("Sound", "Off");
  game.prefs().setString("Mode", "Campaign");
  game.prefs().setInt("LastLevel", 5);
  game.prefs().setInt("PlayLevel", 3);
  scenes::SceneCatalog::registerAll(game);
  game.input().setScreenSize(1280, 720);
  game.loadScene("GameScene");
  platform::ReplayDriver driver(std::move(source), game, [](const std::string& json) {
    if (json.empty()) std::abort();
  });
  for (int frame = 0; frame < kFrames && !game.quitRequested(); ++frame) {
    auto next = driver.next();
    if (!next) break;
    game.runFrame(next->dt, next->input);
    expectFinite(game);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static FuzzDir dir;
  dir.clear();
  auto planted = FuzzDir::shapeOf(std::string_view(reinterpret_cast<const char*>(data), size));
  FuzzDir::Shape shape = dir.plant("in.replay", planted);
  std::string name = (dir / "in.replay").string();
  std::optional<platform::ReplaySource> source;
  try {
    source = platform::ReplaySource::fromFile(dir / "in.replay");
  } catch (const platform::ReplayError& e) {
    if (std::string(e.what()).rfind(name + ":", 0) != 0) std::abort();
    return 0;
  }
  if (!FuzzDir::regular(shape) || shape == FuzzDir::Shape::Sparse) std::abort();  // never read
  platform::ReplaySource commands = *source;
  int states = 0;
  while (auto c = commands.next()) {
    check(*c);
    states += c->kind == ReplayCommand::Kind::State;
  }
  if (states <= kStates) play(dir, std::move(*source));
  return 0;
}
