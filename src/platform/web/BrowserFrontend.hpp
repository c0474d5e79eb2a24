#pragma once

#include "platform/sdl/SdlFrontend.hpp"

namespace platform {

/// The SDL window as a browser page has it: the canvas, drawn at the device's pixel ratio,
/// touch and mouse through SDL's own browser backend. What differs from a desktop window: the
/// page itself says when the player cannot see the game (a phone held upright, the tab in the
/// background) and the back gesture or button comes from the page's history; and a paused
/// game never waits inside a frame callback, which would freeze the page; and a frame that
/// would show what the screen shows already is not drawn, and a screen that stays still has the
/// loop rest (BrowserLoop::rest) until it changes.
class BrowserFrontend : public SdlFrontend {
 public:
  BrowserFrontend(int width, int height, std::filesystem::path assetsRoot);

  bool paused() const override { return SdlFrontend::paused() || away_; }
  void idle(Game& game) override;
  /// Draws as a window does; the first frame is reported to the page (window.caromFirstFrame).
  void present(Game& game) override;

  /// The page hides the game (true) or shows it again (false); game time stands still meanwhile
  /// and the sound holds.
  void setAway(bool away);
  /// The back key, as the page's history reports it; taken in the next frame.
  void pressBack();
  /// While the page still fetches files the menu did not need, the player's touches wait for
  /// them, in order; the game starts holding them when the page says so (Module.caromRestPending).
  bool holdsInput() const override { return holding_; }
  void holdInput(bool hold) { holding_ = hold; }

  /// Runs once, just after the first frame is on the screen (outside the frame callback), for
  /// work that should not hold it up. May not draw.
  std::function<void()> afterFirstFrame;

 private:
  bool away_ = false;
  bool shown_ = false;
  bool holding_ = false;
  int stillFrames_ = 0;  // presents in a row that drew nothing new, with no finger down
  bool resting_ = false;
};

}  // namespace platform
