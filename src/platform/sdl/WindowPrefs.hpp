#pragma once

#include <filesystem>
#include <string_view>

#include "platform/files/PrefsStore.hpp"
#include "platform/sdl/WindowPlacement.hpp"

namespace platform {

/// The window's placement in the preferences file, under keys of its own beside the game's.
/// The window opens before the game's store does and closes after it, so the file is read at
/// start and written at quit through a store of its own; every other key is left as it is.
class WindowPrefs {
 public:
  static constexpr std::string_view kWidth = "WindowWidth", kHeight = "WindowHeight", kX = "WindowX", kY = "WindowY",
                                    kFullscreen = "Fullscreen";
  // Smaller than this, the table's controls no longer fit under a finger.
  static constexpr int kMinWidth = 320, kMinHeight = 180;

  /// What the store holds, over `fallback` for what it does not hold or holds out of range.
  static WindowPlacement read(const PrefsStore& store, WindowPlacement fallback);
  static void write(PrefsStore& store, const WindowPlacement& placement);

  /// The same through the file itself. A save that fails is warned about by the store.
  static WindowPlacement load(const std::filesystem::path& prefsFile, WindowPlacement fallback);
  static bool save(const std::filesystem::path& prefsFile, const WindowPlacement& placement);
};

}  // namespace platform
