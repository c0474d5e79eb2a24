#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TempDir.hpp"
#include "platform/headless/RecordingAudio.hpp"
#include "platform/scene/Game.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"

/// A fresh Game on the headless backend with its own prefs, data and assets folders. Sprites
/// "square40" (40x40 px) and "bar200x20" are there for tests that need a size.
class EngineFixture : public ::testing::Test {
 protected:
  EngineFixture() {
    auto svg = [](int w, int h) {
      return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" +
             std::to_string(h) + "\"><rect width=\"100%\" height=\"100%\" fill=\"#fff\"/></svg>";
    };
    dir.write("assets/sprites/square40.svg", svg(40, 40));
    dir.write("assets/sprites/bar200x20.svg", svg(200, 20));
    game = makeGame();
  }

  std::unique_ptr<platform::Game> makeGame(std::uint64_t seed = 1) {
    platform::GameConfig config{dir / "prefs.json", dir / "data", dir / "assets", seed};
    auto g = std::make_unique<platform::Game>(config, audio);
    g->log().setCapture(true);
    return g;
  }

  /// Registers and loads a scene built by the given function.
  template <class Build>
  platform::Scene& load(Build build, const std::string& name = "Test") {
    game->registerScene(name, build);
    game->loadScene(name);
    return *game->scene();
  }

  void frames(int count, double dt = 0.02, platform::InputFrame input = {}) {
    for (int i = 0; i < count; ++i) game->runFrame(dt, input);
  }

  /// A pointer frame at a world point of the current scene.
  platform::InputFrame pointer(float x, float y, bool pressed, bool released, bool held) {
    platform::InputFrame f;
    f.pressed = pressed;
    f.released = released;
    f.held = held;
    auto& in = game->input();
    f.position = game->scene()->camera().worldToScreen({x, y}, in.screenWidth(), in.screenHeight());
    return f;
  }

  TempDir dir;
  platform::RecordingAudio audio;
  std::unique_ptr<platform::Game> game;
};
