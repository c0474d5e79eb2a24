#pragma once

#include <filesystem>

namespace platform {

/// Where the game keeps the player's things when no command-line option says otherwise, after
/// the XDG base-directory rules: an unset, empty or relative XDG variable is ignored. With no
/// home folder either, there is no such place (an empty path), and the game keeps nothing
/// rather than fill whatever folder it was started in.
struct UserPaths {
  /// $XDG_CONFIG_HOME/carom/prefs.json, else ~/.config/carom/prefs.json, else none.
  static std::filesystem::path defaultPrefsFile();
  /// $XDG_DATA_HOME/carom, else ~/.local/share/carom, else none.
  static std::filesystem::path defaultDataDir();
  /// $XDG_CACHE_HOME/carom, else ~/.cache/carom; with no home folder, none (an empty path).
  static std::filesystem::path defaultCacheDir();
};

}  // namespace platform
