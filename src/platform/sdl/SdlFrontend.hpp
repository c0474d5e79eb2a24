#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "platform/files/Assets.hpp"
#include "platform/scene/Frontend.hpp"
#include "platform/sdl/InputQueue.hpp"
#include "platform/sdl/Letterbox.hpp"
#include "platform/sdl/PointerTranslator.hpp"
#include "platform/sdl/SceneRenderer.hpp"
#include "platform/sdl/SdlPtr.hpp"
#include "platform/sdl/SdlVideo.hpp"
#include "platform/sdl/WindowPlacement.hpp"
#include "platform/sdl/WindowScale.hpp"

namespace platform {

/// The game in a real window: SDL's renderer draws the scene, the mouse or first finger is the
/// pointer, Escape or Android's back key is the back key, F11 or Alt+Enter toggles fullscreen.
/// A scene keeps the aspect it was laid out for until the next one (Letterbox); the game pauses
/// while the window is out of focus. Throws SdlError when there is no display or the game's font
/// is missing.
class SdlFrontend : public Frontend {
 public:
  /// A remembered window is made to fit the screens there are now (DisplayFit); one a tool asks
  /// for opens exactly as asked, however large.
  enum class Fit { AsAsked, ToScreens };
  SdlFrontend(const WindowPlacement& placement, std::filesystem::path assetsRoot, Fit fit = Fit::AsAsked);
  SdlFrontend(int width, int height, bool fullscreen, std::filesystem::path assetsRoot);

  bool live() const override { return true; }
  InputFrame poll() override;
  bool closeRequested() const override { return closeRequested_; }
  /// The renderer's output in pixels, which a high-DPI screen makes larger than the window.
  int width() const override;
  int height() const override;
  /// The one the tool gave (setPixelRatio), else the display's DPI against a desktop's 96.
  double pixelRatio() const override;
  void setPixelRatio(double ratio) { pixelRatio_ = ratio; }
  double measureFrame() override;
  void present(Game& game) override;
  std::optional<std::string> screenshot(const std::filesystem::path& file) override;
  bool paused() const override { return !focused_; }
  /// While true, what the player does waits in order for a later frame, as while paused, but
  /// game time goes on.
  virtual bool holdsInput() const { return false; }
  void idle(Game& game) override;
  void sceneLaidOut(int width, int height) override;

  /// Runs inside poll() when the window gains (true) or loses (false) the keyboard focus, e.g. to
  /// silence the sound. May not call poll().
  std::function<void(bool focused)> onFocusChanged;

  /// Where a pointer event goes in: into the scene's pixels, then the queue of the next frames.
  void queuePointer(InputQueue::Event event);

  /// Window coordinates against the renderer's pixels, as of now.
  WindowScale scale() const;
  /// Where the current scene is drawn in the output, as of now.
  Letterbox letterbox() const;
  /// The size and place to open with next time: while fullscreen, the window it goes back to.
  WindowPlacement placement() const;
  void toggleFullscreen();
  SDL_Window* window() const { return window_.get(); }

 protected:
  /// A window whose renderer is made only at prepareFirstFrame (or the first present). Until then
  /// its size is the window's drawable size, and nothing may be presented.
  SdlFrontend(const WindowPlacement& placement, std::filesystem::path assetsRoot, Fit fit, bool rendererLater);
  /// Sends the game's next frame's pictures to be rasterized, where they are rasterized away
  /// (SpriteCache::sendAwayTo), then makes the renderer if there is none yet. Throws SdlError
  /// when there is no way to draw.
  void prepareFirstFrame(const Game& game);
  /// A frame that would show just what the screen shows already is neither drawn nor presented
  /// (a page's still table costs its phone nothing); a desktop window draws every frame.
  bool skipsStillFrames_ = false;
  bool lastDrawn_ = false;  // the last present drew a new frame
  /// A frame whose pictures are still being rasterized away is not drawn: the screen keeps the
  /// last one until they are all back (SceneRenderer::Unready::Wait).
  bool waitsForPictures_ = false;
  SceneRenderer& sceneRenderer() { return *sceneRenderer_; }

 private:
  void openWindow(const WindowPlacement& placement, Fit fit);
  void openRenderer();
  void showIcon();
  void windowEvent(const SDL_WindowEvent& event);
  void setFocused(bool focused);
  void rememberWindowed();
  /// The window and its output pixels at a window size.
  struct EventScreen {
    WindowScale scale;
    int width = 0, height = 0;
  };
  EventScreen screenOf(int windowWidth, int windowHeight) const;
  EventScreen screenNow() const;
  std::pair<int, int> outputSize() const;
  std::optional<std::pair<int, int>> drawnSize_;  // of the last frame drawn
  /// Moves what is queued, and the pointer, to the same world points on a screen of this size.
  void carryQueueTo(int width, int height);

  SdlVideo video_;  // first in, last out: everything below needs SDL up
  WindowPtr window_;
  RendererPtr renderer_;
  Assets assets_;
  std::unique_ptr<SceneRenderer> sceneRenderer_;  // after the renderer: its textures go first
  PointerTranslator translator_;
  InputQueue queue_;
  int queueWidth_ = 0, queueHeight_ = 0;  // the game pixels the queue's points are in
  EventScreen eventScreen_;               // the screen the events polled next were made on
  WindowPlacement windowed_;
  int layoutWidth_ = 0, layoutHeight_ = 0;  // 0: not laid out yet, drawn over the whole output
  bool closeRequested_ = false;
  bool prepareScene_ = false;  // a scene, or a size, whose hidden pictures are not made yet
  bool focused_ = true;
#ifdef __EMSCRIPTEN__
  bool glWindow_ = true;  // a page's canvas is made for WebGL, unless the browser has none
#else
  bool glWindow_ = false;
#endif
  double pixelRatio_ = 0;
  std::uint64_t lastCounter_ = 0;
  Game* lastGame_ = nullptr;
  using GlFinish = void (*)();
  GlFinish glFinish_ = nullptr;  // only for GL drawing with no display to pace it
};

}  // namespace platform
