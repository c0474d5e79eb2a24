#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Shot.hpp"
#include "TempDir.hpp"
#include "platform/headless/RecordingAudio.hpp"
#include "platform/scene/Game.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/sdl/SdlFrontend.hpp"
#include "platform/sdl/SdlPtr.hpp"

/// A real SDL window (offscreen in the tests) over a Game whose assets are a few flat squares:
/// "red", "blue", "white" (100x100 SVG pixels, one world unit), "bar" (200x100, red left half,
/// blue right half).
class SdlFixture : public ::testing::Test {
 protected:
  static constexpr int kWidth = 400, kHeight = 200;  // 20 pixels per unit with the default camera

  SdlFixture() {
    square("red", "#ff0000");
    square("blue", "#0000ff");
    square("white", "#ffffff");
    dir.write("assets/sprites/bar.svg",
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\">"
              "<rect width=\"100\" height=\"100\" fill=\"#ff0000\"/>"
              "<rect x=\"100\" width=\"100\" height=\"100\" fill=\"#0000ff\"/></svg>");
    frontend = std::make_unique<platform::SdlFrontend>(kWidth, kHeight, false, dir / "assets");
    game = std::make_unique<platform::Game>(platform::GameConfig{dir / "prefs.json", dir / "data", dir / "assets", 1},
                                            audio);
    game->input().setScreenSize(frontend->width(), frontend->height());
  }

  template <class Build>
  platform::Scene& load(Build build) {
    game->registerScene("Test", build);
    game->loadScene("Test");
    return *game->scene();
  }

  /// Draws the scene, presents it and reads back the screenshot.
  Shot shoot() {
    frontend->present(*game);
    auto file = dir / "shot.png";
    auto error = frontend->screenshot(file);
    EXPECT_FALSE(error) << *error;
    return Shot(file);
  }

  /// The pixel that shows a world point.
  SDL_Color at(const Shot& shot, float x, float y) const {
    auto p = game->scene()->camera().worldToScreen({x, y}, frontend->width(), frontend->height());
    return shot.at(static_cast<int>(p.x), static_cast<int>(p.y));
  }

  TempDir dir;
  platform::RecordingAudio audio;
  std::unique_ptr<platform::SdlFrontend> frontend;
  std::unique_ptr<platform::Game> game;

 private:
  void square(const std::string& name, const std::string& fill) {
    dir.write("assets/sprites/" + name + ".svg",
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">"
              "<rect width=\"100\" height=\"100\" fill=\"" +
                  fill + "\"/></svg>");
  }
};

/// Colours compared channel by channel within a small tolerance, printed as "r,g,b".
struct Rgb {
  int r, g, b;
  friend bool operator==(Rgb a, Rgb b) {
    return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3;
  }
  friend std::ostream& operator<<(std::ostream& out, Rgb c) { return out << c.r << ',' << c.g << ',' << c.b; }
};
inline Rgb rgb(SDL_Color c) { return {c.r, c.g, c.b}; }

inline constexpr Rgb kRed{255, 0, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255}, kBackground{13, 17, 23};
