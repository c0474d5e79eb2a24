/*
 * Reduces SDL events to pointer moves, presses, releases and back. The mouse and finger paths
 * share one owner: a down is taken only while there is none, and the up that matches it frees the
 * pointer. Events must therefore come in the order they happened, and those that fail the checks
 * yield nothing.
 */
#include "platform/sdl/PointerTranslator.hpp"

namespace platform {

namespace {
using Kind = InputQueue::Kind;
using Event = InputQueue::Event;

// Repeats are skipped, so holding Escape goes back once.
bool isBackKey(const SDL_KeyboardEvent& key) {
  return key.repeat == 0 && (key.keysym.scancode == SDL_SCANCODE_ESCAPE || key.keysym.scancode == SDL_SCANCODE_AC_BACK);
}
}  // namespace

std::optional<Event> PointerTranslator::translate(const SDL_Event& event, const WindowScale& scale) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return mouse(event, scale);
    case SDL_FINGERMOTION:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
      return finger(event, scale);
    case SDL_KEYDOWN:
      if (isBackKey(event.key)) return Event{Kind::Back, {}};
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

std::optional<Event> PointerTranslator::mouse(const SDL_Event& event, const WindowScale& scale) {
  if (event.type == SDL_MOUSEMOTION) {
    // Moves pass with no button held, so hovering still reaches the game.
    if (event.motion.which == SDL_TOUCH_MOUSEID || owner_ == Owner::Finger) return std::nullopt;
    return Event{Kind::Move, scale.fromWindow(event.motion.x, event.motion.y)};
  }
  const SDL_MouseButtonEvent& b = event.button;
  if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return std::nullopt;
  ScreenPoint at = scale.fromWindow(b.x, b.y);
  if (event.type == SDL_MOUSEBUTTONDOWN && owner_ == Owner::None) {
    owner_ = Owner::Mouse;
    return Event{Kind::Down, at};
  }
  if (event.type == SDL_MOUSEBUTTONUP && owner_ == Owner::Mouse) {
    owner_ = Owner::None;
    return Event{Kind::Up, at};
  }
  return std::nullopt;
}

std::optional<Event> PointerTranslator::finger(const SDL_Event& event, const WindowScale& scale) {
  const SDL_TouchFingerEvent& f = event.tfinger;
  if (f.touchId == SDL_MOUSE_TOUCHID) return std::nullopt;
  // SDL gives finger positions as fractions of the window, unlike the mouse's window coordinates.
  ScreenPoint at = scale.fromNormalized(f.x, f.y);
  if (event.type == SDL_FINGERDOWN) {
    if (owner_ != Owner::None) return std::nullopt;
    owner_ = Owner::Finger;
    finger_ = f.fingerId;
    return Event{Kind::Down, at};
  }
  // With one finger down, a second finger's moves and up stop here, so lifting it does not end the
  // first one's press.
  if (owner_ != Owner::Finger || f.fingerId != finger_) return std::nullopt;
  if (event.type == SDL_FINGERMOTION) return Event{Kind::Move, at};
  owner_ = Owner::None;
  return Event{Kind::Up, at};
}

}  // namespace platform
