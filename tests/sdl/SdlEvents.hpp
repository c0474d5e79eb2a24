/*
 * Builds SDL events by hand and turns a polled input frame into a short text, so a test can push a
 * list of events and compare the frames as strings. Each builder starts from a zeroed event and
 * fills in only some fields. Nothing here touches the event queue; pushing is left to the caller.
 */
#pragma once

#include <SDL.h>

#include <sstream>
#include <string>

#include "platform/scene/Input.hpp"

/// SDL events as the window would deliver them, to push with SDL_PushEvent.
namespace events {

inline SDL_Event button(Uint32 type, int x, int y, Uint8 which = SDL_BUTTON_LEFT, Uint32 mouse = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = which;
  e.button.which = mouse;
  e.button.x = x;
  e.button.y = y;
  return e;
}
inline SDL_Event down(int x, int y) { return button(SDL_MOUSEBUTTONDOWN, x, y); }
inline SDL_Event up(int x, int y) { return button(SDL_MOUSEBUTTONUP, x, y); }

inline SDL_Event move(int x, int y, Uint32 mouse = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = mouse;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1, unlike the mouse builders' whole
// window coordinates.
inline SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

inline SDL_Event key(SDL_Scancode code, Uint8 repeat = 0, Uint16 mod = KMOD_NONE) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.scancode = code;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat;
  return e;
}

inline SDL_Event window(SDL_Window* w, SDL_WindowEventID what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = SDL_GetWindowID(w);
  e.window.event = what;
  return e;
}

/// One frame in a line: what went down or up, where the pointer is, whether it is held.
inline std::string describe(const platform::InputFrame& f) {
  std::ostringstream out;
  // The order of the words is fixed, since tests compare whole strings: "press 10,20 held", or
  // just "12,22" for a quiet frame.
  out << (f.pressed ? "press " : "") << (f.released ? "release " : "") << (f.back ? "back " : "") << f.position.x << ','
      << f.position.y << (f.held ? " held" : "");
  return out.str();
}

}  // namespace events
