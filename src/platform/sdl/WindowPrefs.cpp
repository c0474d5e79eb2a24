/*
 * Moves a window's placement between a PrefsStore and WindowPlacement. Reading starts from the
 * caller's fallback and replaces only what is stored and within range, so damaged preferences
 * still give a usable window.
 */
#include "platform/sdl/WindowPrefs.hpp"

#include <optional>

namespace platform {

namespace {

// Far beyond any desktop, and clear of SDL's "centred" and "anywhere" markers.
constexpr int kMaxSize = 16384, kMaxOffset = 65536;

// Gives the number only when the key exists, does not read as text, and lies within lo to hi, both
// included.
std::optional<int> stored(const PrefsStore& store, std::string_view key, int lo, int hi) {
  if (!store.hasKey(key) || !store.getString(key).empty()) return std::nullopt;
  int v = store.getInt(key);
  if (v < lo || v > hi) return std::nullopt;
  return v;
}

}  // namespace

WindowPlacement WindowPrefs::read(const PrefsStore& store, WindowPlacement fallback) {
  WindowPlacement p = fallback;
  // Size counts only as a pair: a good width beside a bad height would make a shape nobody chose,
  // so both fall back.
  auto w = stored(store, kWidth, kMinWidth, kMaxSize), h = stored(store, kHeight, kMinHeight, kMaxSize);
  if (w && h) {
    p.width = *w;
    p.height = *h;
  }
  auto x = stored(store, kX, -kMaxOffset, kMaxOffset), y = stored(store, kY, -kMaxOffset, kMaxOffset);
  if (x && y) {
    p.x = x;
    p.y = y;
  }
  // Anything but 0 or 1 leaves the fallback's choice standing.
  if (auto full = stored(store, kFullscreen, 0, 1)) p.fullscreen = *full == 1;
  return p;
}

void WindowPrefs::write(PrefsStore& store, const WindowPlacement& placement) {
  store.setInt(kWidth, placement.width);
  store.setInt(kHeight, placement.height);
  if (placement.x && placement.y) {
    store.setInt(kX, *placement.x);
    store.setInt(kY, *placement.y);
  }
  store.setInt(kFullscreen, placement.fullscreen ? 1 : 0);
}

WindowPlacement WindowPrefs::load(const std::filesystem::path& prefsFile, WindowPlacement fallback) {
  return read(PrefsStore(prefsFile), fallback);
}

bool WindowPrefs::save(const std::filesystem::path& prefsFile, const WindowPlacement& placement) {
  PrefsStore store(prefsFile);  // read fresh: the game's store has just written its last values
  write(store, placement);
  // An empty result from flush counts as success.
  return !store.flush();
}

}  // namespace platform
