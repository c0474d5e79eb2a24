/*
 * Fits a remembered window to the current screens: the screen holding its middle sets the limits,
 * and the size is clamped before the position.
 */
#include "platform/sdl/DisplayFit.hpp"

#include <algorithm>

namespace platform {

namespace {

// Null when a coordinate is unset or the middle is on no screen. The result points into `usable`,
// so it lasts no longer than that vector's elements.
const SDL_Rect* screenUnder(const WindowPlacement& p, const std::vector<SDL_Rect>& usable) {
  if (!p.x || !p.y) return nullptr;
  SDL_Point middle{*p.x + p.width / 2, *p.y + p.height / 2};
  for (const SDL_Rect& r : usable)
    if (SDL_PointInRect(&middle, &r)) return &r;
  return nullptr;
}

}  // namespace

WindowPlacement DisplayFit::fit(WindowPlacement wanted, const std::vector<SDL_Rect>& usable) {
  if (usable.empty()) return wanted;
  const SDL_Rect* screen = screenUnder(wanted, usable);
  if (!screen) {
    wanted.x.reset();
    wanted.y.reset();
    screen = &usable.front();  // where SDL centres a new window
  }
  wanted.width = std::clamp(wanted.width, 1, std::max(1, screen->w));
  wanted.height = std::clamp(wanted.height, 1, std::max(1, screen->h));
  if (wanted.x && wanted.y) {  // pulled in whole where it hangs over the edge
    // Relies on the width clamped above, which keeps the upper limit from falling below the lower.
    // On a 1920-wide screen at x = 0, an 800-wide window at 1500 moves to 1120.
    wanted.x = std::clamp(*wanted.x, screen->x, screen->x + screen->w - wanted.width);
    wanted.y = std::clamp(*wanted.y, screen->y, screen->y + screen->h - wanted.height);
  }
  return wanted;
}

std::vector<SDL_Rect> DisplayFit::usableAreas() {
  std::vector<SDL_Rect> areas;
  int count = SDL_GetNumVideoDisplays();
  for (int i = 0; i < count; ++i) {
    SDL_Rect r{};
    if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0) areas.push_back(r);
  }
  return areas;
}

}  // namespace platform
