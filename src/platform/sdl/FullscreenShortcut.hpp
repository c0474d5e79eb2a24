#pragma once

#include <SDL.h>

namespace platform {

/// The keys that take the window in and out of fullscreen: F11, and Alt+Enter. They belong to
/// the window; the game never sees them.
class FullscreenShortcut {
 public:
  /// A key press (not a held key's repeat) that toggles fullscreen.
  static bool matches(const SDL_KeyboardEvent& key);
};

}  // namespace platform
