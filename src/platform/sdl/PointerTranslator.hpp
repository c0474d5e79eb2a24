#pragma once

#include <SDL.h>

#include <optional>

#include "platform/sdl/InputQueue.hpp"
#include "platform/sdl/WindowScale.hpp"

namespace platform {

/// Turns SDL's mouse, touch and key events into the game's one pointer and back key. The left
/// button or the first finger owns the pointer from its down to its up; a second finger, or the
/// mouse while a finger is down, is ignored. SDL's mouse events made up from touches (and touches
/// made up from the mouse) are dropped, so one tap never counts twice.
class PointerTranslator {
 public:
  std::optional<InputQueue::Event> translate(const SDL_Event& event, const WindowScale& scale);

 private:
  enum class Owner { None, Mouse, Finger };
  std::optional<InputQueue::Event> mouse(const SDL_Event& event, const WindowScale& scale);
  std::optional<InputQueue::Event> finger(const SDL_Event& event, const WindowScale& scale);

  Owner owner_ = Owner::None;
  SDL_FingerID finger_ = 0;
};

}  // namespace platform
