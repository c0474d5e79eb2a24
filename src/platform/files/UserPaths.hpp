#pragma once

#include <filesystem>

namespace platform {

/// Where the game keeps the player's things when no command-line option says otherwise, after
/// the XDG base-directory rules: an unset, empty or relative XDG variable is ignored.
struct UserPaths {
  /// $XDG_CONFIG_HOME/carom/prefs.json, else ~/.config/carom/prefs.json; with no home folder,
  /// prefs.json in the current folder.
  static std::filesystem::path defaultPrefsFile();
  /// $XDG_DATA_HOME/carom, else ~/.local/share/carom; with no home folder, the current folder.
  static std::filesystem::path defaultDataDir();
  /// $XDG_CACHE_HOME/carom, else ~/.cache/carom; with no home folder, none (an empty path).
  static std::filesystem::path defaultCacheDir();
};

}  // namespace platform
