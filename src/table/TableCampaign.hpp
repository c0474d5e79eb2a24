#pragma once

#include "table/ShotListener.hpp"

namespace table {

/// The Campaign around the table, as the cue ball plays it: the levels, their layouts and the
/// saved stars are the Campaign's own. The cue ball calls it only from its callbacks, and it is
/// told of every rated shot after the HUD.
class TableCampaign : public ShotListener {
 public:
  /// Runs in the cue ball's onCreate once the table and the Practice HUD are set up: loads the
  /// star record, reads the level catalogue and the highest unlocked level, and in Campaign puts
  /// the level on the table with its HUD.
  virtual void startUp() = 0;
  /// In Campaign, puts the balls of a halted shot back on the level's layout.
  virtual void putLayoutBack() = 0;
  /// The level arrows' moves; each changes the level only while the balls rest.
  virtual void GoToNextLevel() = 0;
  virtual void GoToPreviousLevel() = 0;
  virtual int level() const = 0;
  virtual int unlockedLevel() const = 0;
};

}  // namespace table
