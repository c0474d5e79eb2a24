#include "StrokePlayer.hpp"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>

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

namespace {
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
  /// Runs inside the table's physics step for every developer log line; only takes note.
  game_->log().setSink([this](std::string_view line) {
    if (line == "Balls are stopped") rated_ = true;
  });
  game_->prefs().setString("Sound", "Off");
  game_->prefs().setString("Mode", "Practice");
  game_->prefs().setInt("HighScore", INT_MAX);  // no best score is stored between levels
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

std::string StrokePlayer::play(const Level& level) {
  // A fresh table for every level: a reused Box2D world remembers its past contacts.
  game_->loadScene("GameScene");
  platform::Scene& scene = *game_->scene();
  platform::GameObject* balls[] = {scene.find("ballwhite"), scene.find("ballred"), scene.find("ballyellow")};
  balls[0]->setPosition({level.whiteX, level.whiteY, 0});
  balls[1]->setPosition({level.redX, level.redY, 0});
  balls[2]->setPosition({level.yellowX, level.yellowY, 0});
  rated_ = false;
  steps_ = 0;

  // Aim: pressed and let go a little way from the cue ball along the stroke.
  float ax = level.whiteX + 0.1f * platform::Trig::sin(level.angle);
  float ay = level.whiteY + 0.1f * platform::Trig::cos(level.angle);
  frame(pointer(ax, ay, true, true, false));
  frame(pointer(ax, ay, false, true, false));
  frame(pointer(ax, ay, false, false, true));
  // The slider: taken near where the strength lies along its travel, pulled there and let go.
  platform::GameObject* shooter = scene.find("shooter");
  platform::Vec3 s = shooter->position();
  float half = shooter->sprite()->visibleBounds().extents.y;
  float minY = s.y - half, maxY = s.y + half;
  float y = minY + (1 - level.strength) * (maxY - minY);
  frame(pointer(s.x, y + 0.05f, true, true, false));
  frame(pointer(s.x, y, false, true, false));
  frame(pointer(s.x, y, false, false, true));
  while (!rated_ && steps_ < kStepLimit) frame({});

  std::string line;
  for (platform::GameObject* b : balls) {
    platform::Vec3 p = b->position();
    line += hex(p.x) + " " + hex(p.y) + " ";
  }
  const platform::Text* score = scene.find("Canvas")->findChild("TextScore")->findText();
  line += "\"" + (score ? score->text : std::string()) + "\" " + std::to_string(steps_) + (rated_ ? "" : " rolling");
  return line;
}
