#pragma once

namespace table {

class Shot;
struct ShotRating;

/// Told of every shot the table rates: the HUD, the Campaign, and whatever else follows play.
class ShotListener {
 public:
  virtual ~ShotListener() = default;

  /// Runs inside the physics step in which the table rates a shot, after its cue has sounded,
  /// once per rated shot, listeners in the order they were added. May write the HUD, the
  /// preferences and the save files, start sequences and place the balls; may not ask for a
  /// stroke or add or remove a listener.
  virtual void onShotRated(const Shot& shot, const ShotRating& rating) = 0;
};

}  // namespace table
