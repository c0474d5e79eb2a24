#pragma once

#include <SDL.h>

#include <filesystem>

#include "platform/Assets.hpp"
#include "platform/Camera.hpp"
#include "platform/Color.hpp"
#include "platform/sdl/DrawList.hpp"
#include "platform/sdl/SpriteCache.hpp"
#include "platform/sdl/TextCache.hpp"

namespace platform {

class Game;
class GameObject;
class Image;
class LineDrawing;
class Sprite;
class Text;

/// Draws a scene through its camera into the renderer's back buffer: sprites and images as
/// rasterized SVGs, lines as triangles, texts in the game's font.
class SceneRenderer {
 public:
  SceneRenderer(SDL_Renderer* renderer, const Assets& assets, std::filesystem::path fontFile);

  /// Clears the back buffer and draws the game's scene, if it has one, with moving bodies
  /// `stepFraction` (0..1) of the way from their place at the last physics step to their place
  /// now. Throws AssetError for a sprite whose file is gone.
  void draw(const Game& game, double stepFraction);
  /// The same into `area` of the output (in pixels), black bars around it.
  void draw(const Game& game, double stepFraction, const SDL_Rect& area);
  const SpriteCache& sprites() const { return sprites_; }

 private:
  struct View {
    const Camera& camera;
    int width;
    int height;
    double pixelsPerUnit;
    double stepFraction;
    ScreenPoint toScreen(Vec2 world) const { return camera.worldToScreen(world, width, height); }
    Vec2 placeOf(const GameObject& object) const;
  };

  void drawItem(const DrawItem& item, const View& view, double time);
  void drawSprite(const Sprite& sprite, const GameObject& object, const View& view);
  void drawImage(const Image& image, const GameObject& object, const View& view, double time);
  void drawPicture(const std::string& asset, Vec2 worldSize, const GameObject& object, const View& view, Color tint,
                   float detail = 1.0f);
  void drawPart(const Sprite& sprite, const GameObject& object, const View& view);
  void drawLine(const LineDrawing& line, const GameObject& object, const View& view);
  void drawText(const Text& text, const GameObject& object, const View& view);

  SDL_Renderer* renderer_;
  const Assets& assets_;
  SpriteCache sprites_;
  bool stretchesCheaply_ = true;  // false: low-detail sprites are drawn at full detail anyway
  TextCache texts_;
};

}  // namespace platform
