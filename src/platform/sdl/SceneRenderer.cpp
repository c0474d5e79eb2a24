#include "platform/sdl/SceneRenderer.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/scene/Game.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/Sprite.hpp"
#include "platform/sdl/FrameHash.hpp"

namespace platform {

namespace {

// A calm dark blue-grey behind everything, so a missing backdrop is plain to see but not loud.
constexpr SDL_Color kBackground{13, 17, 23, 255};
// Beside a scene shown at an aspect the window no longer has.
constexpr SDL_Color kBars{0, 0, 0, 255};
// Sprites are drawn at this many SVG pixels per world unit.

Uint8 channel(float c) { return static_cast<Uint8>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f)); }
SDL_Color toSdl(Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }
int pixels(double length) { return std::max(1, static_cast<int>(std::lround(length))); }

// A picture of that many SVG pixels drawn on the object, in world units.
Vec2 drawnSize(Vec2 svgPixels, const GameObject& object) {
  Vec2 s = object.scale();
  return {svgPixels.x / Sprite::kPixelsPerUnit * std::abs(s.x), svgPixels.y / Sprite::kPixelsPerUnit * std::abs(s.y)};
}

// A point of a line kept in its object's frame: turned, scaled and carried like the object.
Vec2 objectToWorld(const GameObject& object, Vec2 at, Vec3 local) {
  float r = object.rotation().z * std::numbers::pi_v<float> / 180.0f;
  Vec2 s = object.scale();
  Vec2 scaled{local.x * s.x, local.y * s.y};
  return {at.x + scaled.x * std::cos(r) - scaled.y * std::sin(r),
          at.y + scaled.x * std::sin(r) + scaled.y * std::cos(r)};
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, const Assets& assets, std::filesystem::path fontFile)
    : renderer_(nullptr), assets_(assets), sprites_(renderer, assets), texts_(renderer, std::move(fontFile)) {
  linePoints_.reserve(8);  // a line of two points, the aim line, and room to spare
  if (renderer) useRenderer(renderer);
}

void SceneRenderer::useRenderer(SDL_Renderer* renderer) {
  renderer_ = renderer;
  sprites_.useRenderer(renderer);
  texts_.useRenderer(renderer);
  // SDL's software renderer stretches a picture pixel by pixel, far slower than it copies one
  // (a screen's worth took 4 ms a frame): there every sprite is drawn at full detail.
  SDL_RendererInfo info{};
  stretchesCheaply_ = SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE);
}

SceneRenderer::View SceneRenderer::viewOf(const Scene& scene, const SDL_Rect& area, double stepFraction) {
  return {scene.camera(), area.w, area.h, scene.camera().pixelsPerUnit(area.h), stepFraction};
}

Vec2 SceneRenderer::View::placeOf(const GameObject& object) const { return object.drawnPosition(stepFraction).xy(); }

void SceneRenderer::draw(const Game& game, double stepFraction) {
  int w = 1, h = 1;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  draw(game, stepFraction, {0, 0, w, h});
}

bool SceneRenderer::draw(const Game& game, double stepFraction, const SDL_Rect& area, Unready unready) {
  // Every picture is placed and readied before the back buffer is touched, so that a frame that
  // waits for one leaves what the screen shows alone.
  const Scene* scene = game.scene();
  const std::vector<DrawItem>* items = scene ? &DrawList::collect(*scene) : nullptr;
  bool ready = !items || placeItems(*items, viewOf(*scene, area, stepFraction), game.time(), unready);
  waiting_ = !ready && unready == Unready::Wait;
  if (waiting_) return false;
  lastDrawn_.reset();  // the back buffer holds this frame now, whoever drew it
  int w = 1, h = 1;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  bool bars = area.x != 0 || area.y != 0 || area.w != w || area.h != h;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_Color clear = bars ? kBars : kBackground;
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
  SDL_RenderClear(renderer_);  // the whole output, whatever the viewport
  // The viewport puts the area's corner at the origin and keeps what reaches past the area (the
  // hall is drawn a little larger than the screen) out of the bars.
  SDL_RenderSetViewport(renderer_, &area);
  SDL_Rect inside{0, 0, area.w, area.h};
  if (bars) {
    SDL_SetRenderDrawColor(renderer_, kBackground.r, kBackground.g, kBackground.b, kBackground.a);
    SDL_RenderFillRect(renderer_, &inside);
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  if (items) drawItems(*items, viewOf(*scene, area, stepFraction));
  SDL_RenderSetViewport(renderer_, nullptr);  // a screenshot reads the whole output
  return true;
}

bool SceneRenderer::readyFrame(const Game& game, double stepFraction, const SDL_Rect& area, Unready unready) {
  const Scene* scene = game.scene();
  if (!scene) return true;
  return placeItems(DrawList::collect(*scene), viewOf(*scene, area, stepFraction), game.time(), unready);
}

bool SceneRenderer::drawIfChanged(const Game& game, double stepFraction, const SDL_Rect& area, Unready unready) {
  std::uint64_t shows = fingerprint(game, stepFraction, area);
  if (lastDrawn_ == shows) return false;
  if (!draw(game, stepFraction, area, unready)) return false;
  lastDrawn_ = shows;
  return true;
}

std::uint64_t SceneRenderer::fingerprint(const Game& game, double stepFraction, const SDL_Rect& area) {
  FrameHash hash;
  int w = 1, h = 1;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  hash.add(w).add(h).add(area);
  const Scene* scene = game.scene();
  if (!scene) return hash.value();
  View view = viewOf(*scene, area, stepFraction);
  for (const DrawItem& item : DrawList::collect(*scene)) {
    const GameObject& o = *item.object;
    hash.add(item.kind);
    if (item.kind == DrawItem::Kind::Line) {
      const LineDrawing& line = *o.line();
      for (Vec3 p : line.points())
        hash.add(view.toScreen(line.worldSpace ? p.xy() : objectToWorld(o, view.placeOf(o), p)));
      hash.add(line.startWidth).add(line.endWidth).add(line.capVertices).add(line.material);
    } else if (item.kind == DrawItem::Kind::Text) {
      const Text& text = *o.text();
      hash.add(std::string_view(text.text)).add(text.height).add(text.color).add(text.align);
      hash.add(view.toScreen(view.placeOf(o)));
    } else if (std::optional<Placed> p = place(item, view, game.time())) {
      hash.add(std::string_view(*p->want.asset)).add(p->want.width).add(p->want.height).add(p->want.region);
      hash.add(p->to).add(p->pivoted).add(p->pivot).add(p->angle).add(p->flip).add(p->tint);
    }
  }
  return hash.value();
}

void SceneRenderer::prepareScene(const Game& game, const SDL_Rect& area) {
  const Scene* scene = game.scene();
  if (!scene) return;
  View view = viewOf(*scene, area, 1.0);
  wants_.clear();
  for (const DrawItem& item : DrawList::everyPicture(*scene)) wantEvery(item, view);
  sprites_.prepare(wants_);
  // Every text as it reads now, so each size of the font is open before a hidden text shows.
  for (const auto& object : scene->objects()) {
    const Text* text = object->text();
    if (!text) continue;
    SDL_Color c = toSdl(text->color);
    c.a = 255;
    texts_.get(text->text, pixels(text->height * view.pixelsPerUnit), c);
  }
  // Room for a frame that draws everything at once (a sprite, an image, a line and a text each).
  placed_.reserve(scene->objects().size() * 4);
  wants_.reserve(scene->objects().size() * 4);
}

void SceneRenderer::wantEvery(const DrawItem& item, const View& view) {
  constexpr Color kSeen{1, 1, 1, 1};  // what is see-through now may fade in
  const GameObject& o = *item.object;
  if (item.kind == DrawItem::Kind::Image) {
    const Image& image = *o.image();
    return want(placePicture(image.asset, drawnSize(assets_.spritePixels(image.asset), o), o, view, kSeen, 1.0f));
  }
  const Sprite& sprite = *o.sprite();
  if (!sprite.region().empty()) return want(placePart(sprite, o, view, kSeen));
  want(placePicture(sprite.asset(), sprite.worldSize(), o, view, kSeen, sprite.detail));
  for (const std::string& other : sprite.alternates())
    want(placePicture(other, drawnSize(assets_.spritePixels(other), o), o, view, kSeen, sprite.detail));
}

void SceneRenderer::want(const std::optional<Placed>& placed) {
  // Each want points at the name its sprite or image holds, which outlives the preparing.
  if (placed) wants_.push_back(placed->want);
}

bool SceneRenderer::placeItems(const std::vector<DrawItem>& items, const View& view, double time, Unready unready) {
  // Every picture is placed first, so that those not drawn yet (a first frame, a new window size)
  // are rasterized side by side rather than one after the other.
  placed_.clear();
  wants_.clear();
  for (const DrawItem& item : items) {
    placed_.push_back(place(item, view, time));
    if (placed_.back()) wants_.push_back(placed_.back()->want);
  }
  return sprites_.prepare(wants_, unready == Unready::Wait);
}

void SceneRenderer::drawItems(const std::vector<DrawItem>& items, const View& view) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    const DrawItem& item = items[i];
    if (item.kind == DrawItem::Kind::Line)
      drawLine(*item.object->line(), *item.object, view);
    else if (item.kind == DrawItem::Kind::Text)
      drawText(*item.object->text(), *item.object, view);
    else if (placed_[i])
      drawPlaced(*placed_[i]);
  }
}

std::optional<SceneRenderer::Placed> SceneRenderer::place(const DrawItem& item, const View& view, double time) const {
  const GameObject& o = *item.object;
  if (item.kind == DrawItem::Kind::Sprite) {
    const Sprite& sprite = *o.sprite();
    if (!sprite.region().empty()) return placePart(sprite, o, view, sprite.tint);
    return placePicture(sprite.asset(), sprite.worldSize(), o, view, sprite.tint, sprite.detail);
  }
  if (item.kind == DrawItem::Kind::Image) {
    const Image& image = *o.image();
    return placePicture(image.asset, drawnSize(assets_.spritePixels(image.asset), o), o, view,
                        {1, 1, 1, image.alpha(time)}, 1.0f);
  }
  return std::nullopt;
}

std::optional<SceneRenderer::Placed> SceneRenderer::placePicture(const std::string& asset, Vec2 worldSize,
                                                                 const GameObject& object, const View& view, Color tint,
                                                                 float detail) const {
  if (tint.a <= 0) return std::nullopt;
  int w = pixels(worldSize.x * view.pixelsPerUnit), h = pixels(worldSize.y * view.pixelsPerUnit);
  detail = stretchesCheaply_ || detail <= Sprite::kFlat ? std::clamp(detail, Sprite::kFlat, 1.0f) : 1.0f;
  Placed p;
  p.want = detail < 1 ? SpriteCache::Want{&asset, pixels(w * detail), pixels(h * detail), {}}
                      : SpriteCache::Want{&asset, w, h, {}};
  ScreenPoint centre = view.toScreen(view.placeOf(object));
  // Whole-pixel corners keep an unturned sprite exactly as sharp as it was rasterized.
  p.to = {static_cast<float>(std::round(centre.x - w / 2.0)), static_cast<float>(std::round(centre.y - h / 2.0)),
          static_cast<float>(w), static_cast<float>(h)};
  Vec2 s = object.scale();
  p.flip = (s.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (s.y < 0 ? SDL_FLIP_VERTICAL : 0);
  // World angles turn counter-clockwise with y up; SDL turns clockwise with y down.
  p.angle = -object.rotation().z;
  p.tint = tint;
  return p;
}

std::optional<SceneRenderer::Placed> SceneRenderer::placePart(const Sprite& sprite, const GameObject& object,
                                                              const View& view, Color tint) const {
  if (tint.a <= 0) return std::nullopt;
  // The whole picture's pixels exactly as placePicture lays them out, and the part's edges on them.
  Vec2 svg = assets_.spritePixels(sprite.asset());
  Vec2 s = object.scale();
  int w = pixels(svg.x / Sprite::kPixelsPerUnit * std::abs(s.x) * view.pixelsPerUnit);
  int h = pixels(svg.y / Sprite::kPixelsPerUnit * std::abs(s.y) * view.pixelsPerUnit);
  ScreenPoint centre = view.toScreen(view.placeOf(object));
  double left = std::round(centre.x - w / 2.0), top = std::round(centre.y - h / 2.0);
  const PictureRegion& r = sprite.region();
  // The rasterizer scales a picture by one factor, the one that fits it in both directions.
  double k = std::min(w / svg.x, h / svg.y);
  auto edge = [k](float v) { return static_cast<int>(std::lround(v * k)); };
  int x0 = edge(r.x), x1 = edge(r.x + r.width), y0 = edge(r.y), y1 = edge(r.y + r.height);
  if (x1 <= x0 || y1 <= y0) return std::nullopt;
  Placed p;
  // Cut at those very pixels, so the part is rasterized just as the whole picture would be there.
  p.want = {&sprite.asset(),
            x1 - x0,
            y1 - y0,
            {static_cast<float>(x0 / k), static_cast<float>(y0 / k), static_cast<float>((x1 - x0) / k),
             static_cast<float>((y1 - y0) / k)}};
  p.to = {static_cast<float>(left + x0), static_cast<float>(top + y0), static_cast<float>(x1 - x0),
          static_cast<float>(y1 - y0)};
  p.pivoted = true;
  p.pivot = {static_cast<float>(centre.x - p.to.x), static_cast<float>(centre.y - p.to.y)};
  p.angle = -object.rotation().z;
  p.tint = tint;
  return p;
}

void SceneRenderer::drawPlaced(const Placed& p) {
  SDL_Texture* texture = sprites_.get(*p.want.asset, p.want.width, p.want.height, p.want.region);
  SDL_Color c = toSdl(p.tint);
  SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture, c.a);
  SDL_RenderCopyExF(renderer_, texture, nullptr, &p.to, p.angle, p.pivoted ? &p.pivot : nullptr,
                    static_cast<SDL_RendererFlip>(p.flip));
}

void SceneRenderer::drawLine(const LineDrawing& line, const GameObject& object, const View& view) {
  linePoints_.clear();
  for (Vec3 p : line.points())
    linePoints_.push_back(view.toScreen(line.worldSpace ? p.xy() : objectToWorld(object, view.placeOf(object), p)));
  LineMesh::Style style{line.startWidth * view.pixelsPerUnit, line.endWidth * view.pixelsPerUnit, line.capVertices,
                        toSdl(line.material)};
  const std::vector<SDL_Vertex>& mesh = lineMesh_.build(linePoints_, style);
  if (mesh.empty() || style.color.a == 0) return;
  SDL_RenderGeometry(renderer_, nullptr, mesh.data(), static_cast<int>(mesh.size()), nullptr, 0);
}

void SceneRenderer::drawText(const Text& text, const GameObject& object, const View& view) {
  SDL_Color c = toSdl(text.color);
  if (c.a == 0) return;
  TextCache::Rendered r = texts_.get(text.text, pixels(text.height * view.pixelsPerUnit), c);
  if (!r.texture) return;
  ScreenPoint at = view.toScreen(view.placeOf(object));
  double left = at.x;
  if (text.align == Text::Align::Center) left -= r.width / 2.0;
  if (text.align == Text::Align::Right) left -= r.width;
  SDL_Rect to{static_cast<int>(std::lround(left)), static_cast<int>(std::lround(at.y - r.height / 2.0)), r.width,
              r.height};
  SDL_RenderCopy(renderer_, r.texture, nullptr, &to);
}

}  // namespace platform
