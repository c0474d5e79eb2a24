/*
 * Recognises a fresh press of F11, or of either Enter key with an Alt held, by physical key rather
 * than keyboard layout.
 */
#include "platform/sdl/FullscreenShortcut.hpp"

namespace platform {

bool FullscreenShortcut::matches(const SDL_KeyboardEvent& key) {
  if (key.type != SDL_KEYDOWN || key.repeat != 0) return false;
  SDL_Scancode code = key.keysym.scancode;
  if (code == SDL_SCANCODE_F11) return true;
  bool enter = code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER;
  return enter && (key.keysym.mod & KMOD_ALT) != 0;
}

}  // namespace platform
