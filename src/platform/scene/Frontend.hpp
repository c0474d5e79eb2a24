#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/scene/Haptics.hpp"
#include "platform/scene/Input.hpp"

namespace platform {

class Game;

/// What the loop needs from a window, or from its absence: live input, the screen, drawing.
class Frontend {
 public:
  virtual ~Frontend() = default;
  /// A real window with a real pointer.
  virtual bool live() const = 0;
  /// Pumps the window's events; returns what the player did this frame.
  virtual InputFrame poll() = 0;
  /// The player closed the window.
  virtual bool closeRequested() const = 0;
  virtual int width() const = 0;
  virtual int height() const = 0;
  /// The screen's pixels per CSS pixel, 0 when not known (see Input::pixelRatio).
  virtual double pixelRatio() const { return 0; }
  /// What of the screen a notch or rounded corners cover, in pixels.
  virtual SafeArea safeArea() const { return {}; }
  /// The device's vibration motor, or nothing where it has none.
  virtual Haptics* haptics() { return nullptr; }
  /// Seconds since the previous call.
  virtual double measureFrame() = 0;
  /// Draws the current scene.
  virtual void present(Game& game) = 0;
  /// Writes the last drawn frame as PNG; an error text on failure.
  virtual std::optional<std::string> screenshot(const std::filesystem::path& file) = 0;

  /// The player has turned away (the window lost the focus): live play runs no game time until
  /// this is false again. Never true without a window.
  virtual bool paused() const { return false; }
  /// Called by the loop in place of a frame while paused, after poll(): waits a little for the
  /// window's next event and shows the still frame again. May not run the game.
  virtual void idle(Game& game) { (void)game; }
  /// Called by the loop right after a scene has been built, with the screen size it was laid
  /// out for; the frontend shows that scene at that aspect until the next one. May not change
  /// the game.
  virtual void sceneLaidOut(int width, int height) {
    (void)width;
    (void)height;
  }
};

}  // namespace platform
