#pragma once

#include "platform/sdl/SdlFrontend.hpp"
#include "platform/web/WorkerRaster.hpp"

namespace platform {

/// The SDL window as a browser page has it: the canvas, drawn at the device's pixel ratio,
/// touch and mouse through SDL's own browser backend. What differs from a desktop window: the
/// page itself says when the player cannot see the game (a phone held upright, the tab in the
/// background) and the back gesture or button comes from the page's history; and a paused
/// game never waits inside a frame callback, which would freeze the page; and a frame that
/// would show what the screen shows already is not drawn, and a screen that stays still has the
/// loop rest (BrowserLoop::rest) until it changes; and the sprites are rasterized in the page's
/// workers, a frame that needs one not yet back leaving the screen as it is.
class BrowserFrontend : public SdlFrontend {
 public:
  BrowserFrontend(int width, int height, std::filesystem::path assetsRoot);

  bool paused() const override { return SdlFrontend::paused() || away_; }
  void idle(Game& game) override;
  /// Draws as a window does; the first frame is reported to the page (window.caromFirstFrame).
  void present(Game& game) override;
  /// The browser's devicePixelRatio.
  double pixelRatio() const override;
  /// The page's env(safe-area-inset-*), as it measured them, in the canvas's pixels.
  SafeArea safeArea() const override;
  /// navigator.vibrate, where the browser has it.
  Haptics* haptics() override { return &vibrator_; }

  /// A finger on the canvas as the page saw it, at its CSS position to a fraction of a pixel:
  /// `kind` 0 down, 1 moved, 2 up or cancelled. The first finger down owns the pointer until it
  /// is up; the others are not looked at. Runs in the page's event handler, between frames.
  void touch(int kind, int finger, double cssX, double cssY);

  /// The page hides the game (true) or shows it again (false); game time stands still meanwhile
  /// and the sound holds.
  void setAway(bool away);
  /// The back key, as the page's history reports it; taken in the next frame.
  void pressBack();
  /// The player touched, clicked or typed (the page's event handlers, between frames): a loop
  /// resting on a still screen takes it at the next displayed frame, not at the end of its rest.
  void wake();
  /// While the page still fetches files the menu did not need, the player's touches wait for
  /// them, in order; the game starts holding them when the page says so (Module.caromRestPending).
  bool holdsInput() const override { return holding_; }
  void holdInput(bool hold) { holding_ = hold; }

  /// With the game's first scene set up: its first frame's pictures go to the page's workers,
  /// which draw them while the canvas's WebGL context is made, here. Throws SdlError when the
  /// browser has no way to draw at all.
  void beforeFirstFrame(const Game& game);

  /// Runs once, just after the first frame is on the screen (outside the frame callback), for
  /// work that should not hold it up. May not draw.
  std::function<void()> afterFirstFrame;

 private:
  class Vibrator : public Haptics {
   public:
    void buzz(std::initializer_list<int> pattern) override;
  };

  Vibrator vibrator_;
  WorkerRaster rasters_;  // stateless: every job is the page's
  bool away_ = false;
  bool shown_ = false;
  bool fingerDown_ = false;
  int finger_ = 0;
  bool holding_ = false;
  int stillFrames_ = 0;  // presents in a row that drew nothing new, with no finger down
  bool resting_ = false;
};

}  // namespace platform
