#include "StrokePlayer.hpp"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "campaign/ProgressPrefs.hpp"
#include "menus/SceneNames.hpp"
#include "platform/base/Log.hpp"
#include "platform/base/Trig.hpp"
#include "platform/files/PrefsStore.hpp"
#include "platform/scene/Camera.hpp"
#include "platform/scene/Game.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/Sprite.hpp"
#include "platform/scene/Text.hpp"
#include "scenes/SceneCatalog.hpp"
#include "table/ShotOutcome.hpp"
#include "table/TableNames.hpp"

namespace {

using campaign::ProgressPrefs;
using table::TableNames;

// A stroke still rolling after this many steps is cut short; the longest rests in twelve seconds.
constexpr int kStepLimit = 1500;
constexpr double kStep = 0.02;

std::string hex(float f) {
  std::uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  char text[12];
  std::snprintf(text, sizeof text, "%08x", bits);
  return text;
}
}  // namespace

StrokePlayer::StrokePlayer(const std::filesystem::path& assets, const std::filesystem::path& folder) {
  platform::GameConfig config{folder / "prefs.json", folder / "data", assets, 1};
  game_ = std::make_unique<platform::Game>(config, audio_);
  // The table reads the catalogue on creation; in Practice it needs none.
  game_->assets().provideText("levelballdata", "stand-in\n");
  game_->prefs().setString(ProgressPrefs::kSound, ProgressPrefs::kOff);
  game_->prefs().setString(ProgressPrefs::kMode, ProgressPrefs::kPractice);
  game_->prefs().setInt(ProgressPrefs::kHighScore, INT_MAX);  // no best score is stored between levels
  scenes::SceneCatalog::registerAll(*game_);
}

StrokePlayer::~StrokePlayer() = default;

void StrokePlayer::frame(platform::InputFrame input) {
  game_->runFrame(kStep, input);
  ++steps_;
}

platform::InputFrame StrokePlayer::pointer(float x, float y, bool pressed, bool held, bool released) {
  platform::InputFrame f;
  const platform::Input& in = game_->input();
  f.position = game_->scene()->camera().worldToScreen({x, y}, in.screenWidth(), in.screenHeight());
  f.pressed = pressed;
  f.held = held;
  f.released = released;
  return f;
}

std::string StrokePlayer::play(const campaign::LevelRecord& level) {
  // A fresh table for every level: a reused Box2D world remembers its past contacts.
  game_->loadScene(menus::SceneNames::kGame);
  platform::Scene& scene = *game_->scene();
  platform::GameObject* balls[3];
  for (int i = 0; i < 3; ++i) balls[i] = scene.find(TableNames::kBalls[i]);
  const table::BallPosition& b = level.layout;
  balls[0]->setPosition({b.whiteX, b.whiteY, 0});
  balls[1]->setPosition({b.redX, b.redY, 0});
  balls[2]->setPosition({b.yellowX, b.yellowY, 0});
  const table::ShotOutcome& outcome = table::ShotOutcome::of(*game_);
  const long long rated = outcome.rated;
  steps_ = 0;

  // Aim: pressed and let go a little way from the cue ball along the stroke.
  float ax = b.whiteX + 0.1f * platform::Trig::sin(level.stroke.angle);
  float ay = b.whiteY + 0.1f * platform::Trig::cos(level.stroke.angle);
  frame(pointer(ax, ay, true, true, false));
  frame(pointer(ax, ay, false, true, false));
  frame(pointer(ax, ay, false, false, true));
  // The slider: taken near where the strength lies along its travel, pulled there and let go.
  platform::GameObject* shooter = scene.find("shooter");
  platform::Vec3 s = shooter->position();
  float half = shooter->sprite()->visibleBounds().extents.y;
  float minY = s.y - half, maxY = s.y + half;
  float y = minY + (1 - level.stroke.strength) * (maxY - minY);
  frame(pointer(s.x, y + 0.05f, true, true, false));
  frame(pointer(s.x, y, false, true, false));
  frame(pointer(s.x, y, false, false, true));
  while (outcome.rated == rated && steps_ < kStepLimit) frame({});

  std::string line;
  for (platform::GameObject* b : balls) {
    platform::Vec3 p = b->position();
    line += hex(p.x) + " " + hex(p.y) + " ";
  }
  const platform::Text* score = scene.find(TableNames::kCanvas)->findChild(TableNames::kTextScore)->findText();
  line += "\"" + (score ? score->text : std::string()) + "\" " + std::to_string(steps_) +
          (outcome.rated > rated ? "" : " rolling");
  return line;
}
