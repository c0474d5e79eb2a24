#include "platform/sdl/SdlFrontend.hpp"

#include <SDL_image.h>

#include <cmath>
#include <string_view>

#include "platform/base/Diagnostics.hpp"
#include "platform/scene/Game.hpp"
#include "platform/sdl/DisplayFit.hpp"
#include "platform/sdl/FontLocator.hpp"
#include "platform/sdl/FullscreenShortcut.hpp"
#include "platform/sdl/SdlError.hpp"
#include "platform/sdl/WindowPrefs.hpp"

namespace platform {

namespace {
// While paused, the still frame is shown again at least this often (milliseconds).
constexpr int kIdleWait = 100;
// A window in any of these states has a size of the moment, not one to open with next time.
constexpr Uint32 kNotWindowed = SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED;
constexpr int kIconPixels = 128;
}  // namespace

SdlFrontend::SdlFrontend(const WindowPlacement& placement, std::filesystem::path assetsRoot, Fit fit)
    : SdlFrontend(placement, std::move(assetsRoot), fit, false) {}

SdlFrontend::SdlFrontend(const WindowPlacement& placement, std::filesystem::path assetsRoot, Fit fit,
                         bool rendererLater)
    : assets_(std::move(assetsRoot)) {
  std::filesystem::path font = FontLocator::dejaVuSansBold();  // before a window flashes up for nothing
  openWindow(placement, fit);
  if (!rendererLater) openRenderer();
  sceneRenderer_ = std::make_unique<SceneRenderer>(renderer_.get(), assets_, font);
#ifndef __EMSCRIPTEN__
  showIcon();  // a browser's tab shows the site's own icon
#endif
  lastCounter_ = SDL_GetPerformanceCounter();
}

SdlFrontend::SdlFrontend(int width, int height, bool fullscreen, std::filesystem::path assetsRoot)
    : SdlFrontend(WindowPlacement{width, height, std::nullopt, std::nullopt, fullscreen}, std::move(assetsRoot)) {}

void SdlFrontend::openWindow(const WindowPlacement& wanted, Fit fit) {
  WindowPlacement p = fit == Fit::ToScreens ? DisplayFit::fit(wanted, DisplayFit::usableAreas()) : wanted;
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  // In a page, a window opened without GL is closed and opened again by the GL renderer, which
  // sizes the canvas, and so the drawing buffer behind it, twice more.
  if (glWindow_) flags |= SDL_WINDOW_OPENGL;
  if (p.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  int x = p.x.value_or(SDL_WINDOWPOS_CENTERED), y = p.y.value_or(SDL_WINDOWPOS_CENTERED);
  window_.reset(SDL_CreateWindow("carom", x, y, p.width, p.height, flags));
  if (!window_) throw SdlError(std::string("no display: ") + SDL_GetError());
  // The player's own window stays large enough to play in; a tool's opens at whatever it asked.
  if (fit == Fit::ToScreens) SDL_SetWindowMinimumSize(window_.get(), WindowPrefs::kMinWidth, WindowPrefs::kMinHeight);
  windowed_ = p;
  rememberWindowed();
}

void SdlFrontend::showIcon() {
  // The same picture as the desktop's menu entry, kept drawn with the sprites between starts; a
  // tree without it just shows no icon.
  try {
    Picture icon =
        sceneRenderer_->sprites().picture(assets_.root() / "icon" / "carom.svg", "icon", kIconPixels, kIconPixels);
    SDL_SetWindowIcon(window_.get(), icon.get());
  } catch (const AssetError&) {
  }
}

void SdlFrontend::openRenderer() {
  // Smooth scaling for turned sprites; unturned ones are rasterized at their drawn size anyway.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
#ifdef __EMSCRIPTEN__
  // A browser without WebGL: SDL draws in software into a surface of the page's CSS pixels, which
  // on a high-density screen filled only the top-left part of a canvas sized in device pixels,
  // under taps that landed on the whole. The canvas is made again at CSS pixels; the browser
  // scales it up.
  if (!renderer_) {
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "1");
    glWindow_ = false;
    window_.reset();
    openWindow(windowed_, Fit::AsAsked);
  }
#endif
  if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
  if (!renderer_) throw SdlError(std::string("no renderer: ") + SDL_GetError());
  // Without a display to pace its presents (the offscreen driver, for screenshots and tools) a GL
  // driver may never let go of a frame's commands: under llvmpipe the game grew by half a megabyte
  // a frame, a gigabyte in half a minute. There each frame is waited for; on a real display
  // presenting paces the frames already.
  SDL_RendererInfo info{};
  bool gl = SDL_GetRendererInfo(renderer_.get(), &info) == 0 && std::string_view(info.name).starts_with("opengl");
  const char* driver = SDL_GetCurrentVideoDriver();
  if (gl && driver && std::string_view(driver) == "offscreen")
    glFinish_ = reinterpret_cast<GlFinish>(SDL_GL_GetProcAddress("glFinish"));
}

WindowScale SdlFrontend::scale() const {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_.get(), &ww, &wh);
  return {ww, wh, width(), height()};
}

Letterbox SdlFrontend::letterbox() const { return {width(), height(), layoutWidth_, layoutHeight_}; }

int SdlFrontend::width() const { return outputSize().first; }

int SdlFrontend::height() const { return outputSize().second; }

std::pair<int, int> SdlFrontend::outputSize() const {
  int w = 1, h = 1;
  if (renderer_)
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
  else
    SDL_GL_GetDrawableSize(window_.get(), &w, &h);  // what the GL renderer's output will be
  return {w, h};
}

void SdlFrontend::prepareFirstFrame(const Game& game) {
  sceneRenderer_->readyFrame(game, game.stepFraction(), letterbox().viewport());
  if (renderer_) return;
  openRenderer();
  sceneRenderer_->useRenderer(renderer_.get());
}

double SdlFrontend::pixelRatio() const {
  if (pixelRatio_ > 0) return pixelRatio_;
  float dpi = 0;
  int display = SDL_GetWindowDisplayIndex(window_.get());
  if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0 || !(dpi > 0)) return 0;
  return dpi / 96.0;  // a desktop display's CSS pixel
}

void SdlFrontend::queuePointer(InputQueue::Event event) {
  carryQueueTo(width(), height());
  event.at = letterbox().toGame(event.at);
  queue_.push(event);
}

SdlFrontend::EventScreen SdlFrontend::screenOf(int windowWidth, int windowHeight) const {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_.get(), &ww, &wh);
  if (windowWidth == ww && windowHeight == wh) return {scale(), width(), height()};
  // A size it has had since: at the pixel density it has now.
  ScreenPoint pixels = scale().fromWindow(windowWidth, windowHeight);
  int w = static_cast<int>(std::lround(pixels.x)), h = static_cast<int>(std::lround(pixels.y));
  return {WindowScale(windowWidth, windowHeight, w, h), w, h};
}

SdlFrontend::EventScreen SdlFrontend::screenNow() const { return {scale(), width(), height()}; }

// The camera keeps the world's height across the screen and its centre in the middle, so a game
// pixel of one screen size and the pixel at the same world point of another differ by one scale
// factor about their centres.
void SdlFrontend::carryQueueTo(int width, int height) {
  if (queueWidth_ == width && queueHeight_ == height) return;
  if (queueWidth_ > 0 && queueHeight_ > 0 && width > 0 && height > 0) {
    double k = static_cast<double>(height) / queueHeight_;
    ScreenPoint from{queueWidth_ / 2.0, queueHeight_ / 2.0}, to{width / 2.0, height / 2.0};
    queue_.remap([&](ScreenPoint p) { return ScreenPoint{to.x + (p.x - from.x) * k, to.y + (p.y - from.y) * k}; });
  }
  queueWidth_ = width;
  queueHeight_ = height;
}

// Each event is placed on the screen it was made on. A browser resizes the window (the first tap
// asks for fullscreen) before the events queued ahead of that are polled, so the size at the poll
// may be newer than theirs: the size as of the last poll holds until a resize among the events.
InputFrame SdlFrontend::poll() {
  if (eventScreen_.width <= 0) eventScreen_ = screenNow();
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) closeRequested_ = true;
    if (event.type == SDL_WINDOWEVENT) {
      windowEvent(event.window);
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        eventScreen_ = screenOf(event.window.data1, event.window.data2);
    }
    if (event.type == SDL_KEYDOWN && FullscreenShortcut::matches(event.key)) {
      toggleFullscreen();
      continue;
    }
#ifdef __EMSCRIPTEN__
    // The page hands the fingers in itself, where the browser has them to a fraction of a pixel.
    if (event.type == SDL_FINGERDOWN || event.type == SDL_FINGERMOTION || event.type == SDL_FINGERUP) continue;
#endif
    if (auto input = translator_.translate(event, eventScreen_.scale)) {
      carryQueueTo(eventScreen_.width, eventScreen_.height);
      input->at = Letterbox(eventScreen_.width, eventScreen_.height, layoutWidth_, layoutHeight_).toGame(input->at);
      queue_.push(*input);
    }
  }
  // Every event is in: the game reads them on the screen as it is now.
  eventScreen_ = screenNow();
  carryQueueTo(width(), height());
  // Whatever the player does while away waits for their return, in order.
  return paused() || holdsInput() ? queue_.still() : queue_.next();
}

void SdlFrontend::windowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      return setFocused(true);
    case SDL_WINDOWEVENT_FOCUS_LOST:
      return setFocused(false);
    case SDL_WINDOWEVENT_MOVED:
      return rememberWindowed();
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      prepareScene_ = true;
      return rememberWindowed();
    default:
      return;
  }
}

void SdlFrontend::setFocused(bool focused) {
  if (focused == focused_) return;
  focused_ = focused;
  if (onFocusChanged) onFocusChanged(focused);
}

void SdlFrontend::rememberWindowed() {
  if (SDL_GetWindowFlags(window_.get()) & kNotWindowed) return;
  int x = 0, y = 0;
  SDL_GetWindowSize(window_.get(), &windowed_.width, &windowed_.height);
  SDL_GetWindowPosition(window_.get(), &x, &y);
  windowed_.x = x;
  windowed_.y = y;
}

WindowPlacement SdlFrontend::placement() const {
  WindowPlacement p = windowed_;
  p.fullscreen = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
  return p;
}

void SdlFrontend::toggleFullscreen() {
  bool full = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
  rememberWindowed();
  if (SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    warn(std::string("cannot ") + (full ? "leave" : "go") + " fullscreen: " + SDL_GetError());
    return;
  }
  if (!full) return;
  // Not every video driver gives the old window back by itself.
  SDL_SetWindowSize(window_.get(), windowed_.width, windowed_.height);
  if (windowed_.x && windowed_.y) SDL_SetWindowPosition(window_.get(), *windowed_.x, *windowed_.y);
}

void SdlFrontend::sceneLaidOut(int width, int height) {
  layoutWidth_ = width;
  layoutHeight_ = height;
  prepareScene_ = true;
}

double SdlFrontend::measureFrame() {
  std::uint64_t now = SDL_GetPerformanceCounter();
  double seconds = static_cast<double>(now - lastCounter_) / static_cast<double>(SDL_GetPerformanceFrequency());
  lastCounter_ = now;
  return seconds;
}

void SdlFrontend::present(Game& game) {
  if (!renderer_) prepareFirstFrame(game);
  lastGame_ = &game;
  SDL_Rect area = letterbox().viewport();
  // A canvas resized is cleared by the browser: a frame of the new size cannot wait, or the
  // screen would show nothing meanwhile.
  std::pair<int, int> size = outputSize();
  bool mayWait = waitsForPictures_ && (!drawnSize_ || *drawnSize_ == size);
  auto unready = mayWait ? SceneRenderer::Unready::Wait : SceneRenderer::Unready::DrawHere;
  bool drawn = skipsStillFrames_ ? sceneRenderer_->drawIfChanged(game, game.stepFraction(), area, unready)
                                 : sceneRenderer_->draw(game, game.stepFraction(), area, unready);
  lastDrawn_ = drawn;
  if (drawn) {
    drawnSize_ = size;
    SDL_RenderPresent(renderer_.get());
    if (glFinish_) glFinish_();
  }
  // Once a new scene, or a new size of it, is on the screen, what it may show later is made
  // ready behind it: the first frame waits for none of that, no frame of play pays for it.
  if (prepareScene_ && !sceneRenderer_->waiting()) {
    prepareScene_ = false;
    sceneRenderer_->prepareScene(game, letterbox().viewport());
  }
}

void SdlFrontend::idle(Game& game) {
  SDL_WaitEventTimeout(nullptr, kIdleWait);
  present(game);  // a window uncovered or resized meanwhile still shows the table
}

std::optional<std::string> SdlFrontend::screenshot(const std::filesystem::path& file) {
  // After a present the back buffer holds nothing defined, so the frame is drawn once more; at
  // the state itself rather than between steps, so a replay's screenshot does not depend on how
  // long its frames took.
  if (!renderer_) return std::string("cannot make the screenshot: nothing is drawn yet");
  if (lastGame_) sceneRenderer_->draw(*lastGame_, 1.0, letterbox().viewport());
  SurfacePtr shot(SDL_CreateRGBSurfaceWithFormat(0, width(), height(), 24, SDL_PIXELFORMAT_RGB24));
  if (!shot) return std::string("cannot make the screenshot: ") + SDL_GetError();
  if (SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels, shot->pitch) != 0)
    return std::string("cannot read the screen: ") + SDL_GetError();
  if (IMG_SavePNG(shot.get(), file.string().c_str()) != 0)
    return "cannot write " + file.string() + ": " + IMG_GetError();
  return std::nullopt;
}

}  // namespace platform
