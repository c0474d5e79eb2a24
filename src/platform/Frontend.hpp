#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/Input.hpp"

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
  /// Seconds since the previous call.
  virtual double measureFrame() = 0;
  /// Draws the current scene.
  virtual void present(Game& game) = 0;
  /// Writes the last drawn frame as PNG; an error text on failure.
  virtual std::optional<std::string> screenshot(const std::filesystem::path& file) = 0;
};

}  // namespace platform
