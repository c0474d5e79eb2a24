#pragma once

#include <array>
#include <string>
#include <string_view>

namespace platform {

/// Whether what the player does is being kept, part by part, and what to tell the player when it
/// is not. A failed save is remembered until the same part saves again, so a notice stays up
/// until progress is really kept; one Game holds one (Game::saveHealth).
class SaveHealth {
 public:
  /// Where a save can fail: another game holding the folder, the preferences file, the star
  /// files, the browser's storage behind them.
  enum class Part { Lock, Prefs, Stars, Storage };

  /// `notice` is the short line the player sees, e.g. "Progress not saved: No space left on device":
  /// some 50 characters at most, to fit beside the stage select's title.
  void fail(Part part, std::string notice);
  void succeed(Part part);

  bool fine() const;
  /// The most pressing notice (the lock's first), or "" when every part keeps what it saves.
  std::string notice() const;
  /// Grows at every change of notice, so a screen can tell when to show another.
  unsigned changes() const { return changes_; }

  /// "Progress not saved: <why>", the player's line for a failed write, from the failure's
  /// message ("No space left on device"). Every save tries again, and one that lands clears it.
  static std::string writeFailed(std::string_view why);

 private:
  std::array<std::string, 4> notices_;
  unsigned changes_ = 0;
};

}  // namespace platform
