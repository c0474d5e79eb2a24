#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/base/Color.hpp"
#include "platform/files/Assets.hpp"
#include "platform/scene/Camera.hpp"
#include "platform/sdl/DrawList.hpp"
#include "platform/sdl/LineMesh.hpp"
#include "platform/sdl/SpriteCache.hpp"
#include "platform/sdl/TextCache.hpp"

namespace platform {

class Game;
class GameObject;
class Image;
class LineDrawing;
class Sprite;
class Scene;
class Text;

/// Draws a scene through its camera into the renderer's back buffer: sprites and images as
/// rasterized SVGs, lines as triangles, texts in the game's font.
class SceneRenderer {
 public:
  SceneRenderer(SDL_Renderer* renderer, const Assets& assets, std::filesystem::path fontFile);

  /// What a draw does about a picture still being rasterized away (SpriteCache::sendAwayTo):
  /// draws it here after all, or leaves the frame undrawn until every picture is back.
  enum class Unready { DrawHere, Wait };
  /// Clears the back buffer and draws the game's scene, if it has one, with moving bodies
  /// `stepFraction` (0..1) of the way from their place at the last physics step to their place
  /// now. Throws AssetError for a sprite whose file is gone.
  void draw(const Game& game, double stepFraction);
  /// The same into `area` of the output (in pixels), black bars around it. False when it waited:
  /// the back buffer is left alone.
  bool draw(const Game& game, double stepFraction, const SDL_Rect& area, Unready unready = Unready::DrawHere);
  /// The same, unless the frame would show exactly what the last frame drawn by this call showed
  /// (nothing moved, faded or changed its text, the output kept its size): then the back buffer
  /// is left alone and false returned, so a still screen costs the GPU nothing.
  bool drawIfChanged(const Game& game, double stepFraction, const SDL_Rect& area, Unready unready = Unready::DrawHere);
  /// Places the frame's pictures and readies them (SpriteCache::prepare), drawing nothing: false
  /// while some of them are still being rasterized away. With DrawHere, those not kept yet are
  /// drawn here and now.
  bool readyFrame(const Game& game, double stepFraction, const SDL_Rect& area, Unready unready = Unready::Wait);
  /// The renderer to draw with, when there was none at first: until then only readyFrame and
  /// prepareScene's pictures may be asked for.
  void useRenderer(SDL_Renderer* renderer);
  /// The last draw waited for pictures still being rasterized.
  bool waiting() const { return waiting_; }
  /// Makes ready, at their size in `area`, every picture the game's scene may draw: those hidden
  /// now (an overlay, a notice, the cue before the first aim) and every picture a sprite may swap
  /// in (Sprite::alsoShows), so that none is first rasterized or loaded in the middle of play;
  /// and the font at the size of every text, hidden or not.
  void prepareScene(const Game& game, const SDL_Rect& area);
  const SpriteCache& sprites() const { return sprites_; }
  SpriteCache& sprites() { return sprites_; }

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

  /// A picture worked out before any of the frame is drawn: its texture and where it goes.
  struct Placed {
    SpriteCache::Want want;
    SDL_FRect to{};
    bool pivoted = false;  // turned about `pivot`, the whole picture's centre, not its own
    SDL_FPoint pivot{};
    double angle = 0;
    int flip = 0;
    Color tint;
  };

  /// The scene through its camera into `area`.
  static View viewOf(const Scene& scene, const SDL_Rect& area, double stepFraction);
  /// Places every item and readies its picture; false when some picture is not back yet.
  bool placeItems(const std::vector<DrawItem>& items, const View& view, double time, Unready unready);
  void drawItems(const std::vector<DrawItem>& items, const View& view);
  /// What a draw into `area` would show, as a hash; places every item as drawing does, draws nothing.
  std::uint64_t fingerprint(const Game& game, double stepFraction, const SDL_Rect& area);
  std::optional<Placed> place(const DrawItem& item, const View& view, double time) const;
  std::optional<Placed> placePicture(const std::string& asset, Vec2 worldSize, const GameObject& object,
                                     const View& view, Color tint, float detail) const;
  std::optional<Placed> placePart(const Sprite& sprite, const GameObject& object, const View& view, Color tint) const;
  /// The pictures of one object that prepareScene makes ready, seen or not.
  void wantEvery(const DrawItem& item, const View& view);
  void want(const std::optional<Placed>& placed);
  void drawPlaced(const Placed& placed);
  void drawLine(const LineDrawing& line, const GameObject& object, const View& view);
  void drawText(const Text& text, const GameObject& object, const View& view);

  SDL_Renderer* renderer_;
  const Assets& assets_;
  SpriteCache sprites_;
  bool stretchesCheaply_ = true;  // false: low-detail sprites are drawn at full detail anyway
  TextCache texts_;
  // Kept from frame to frame, so drawing allocates nothing.
  std::vector<std::optional<Placed>> placed_;
  std::vector<SpriteCache::Want> wants_;
  std::vector<ScreenPoint> linePoints_;
  LineMesh lineMesh_;
  std::optional<std::uint64_t> lastDrawn_;  // drawIfChanged's last frame
  bool waiting_ = false;
};

}  // namespace platform
