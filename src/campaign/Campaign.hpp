#pragma once

#include <cstdint>
#include <vector>

#include "campaign/LevelCatalogue.hpp"
#include "campaign/LevelRecord.hpp"
#include "table/TableCampaign.hpp"

namespace platform {
class GameObject;
class Sequence;
}  // namespace platform

namespace table {
class CueBall;
}

namespace campaign {

/// The Campaign on the table: the level catalogue and the level on the table, the star record
/// and its two save files, the totals over the passed levels, the arrows and the notices. The
/// cue ball that owns it calls it from its callbacks, on the main thread.
class Campaign : public table::TableCampaign {
 public:
  explicit Campaign(table::CueBall& cueBall) : cueBall(cueBall) {}

  void startUp() override;
  void putLayoutBack() override;
  void GoToNextLevel() override;
  void GoToPreviousLevel() override;
  /// The Campaign step: records the level's stars, unlocks the next level, saves, and sets the
  /// level up again. Only in Campaign.
  void onShotRated(const table::Shot& shot, const table::ShotRating& rating) override;
  int level() const override { return currentLevel; }
  int unlockedLevel() const override { return lastLevel; }

  /// A level's whole catalogue entry: its layout, the stroke that proves it and its share.
  const LevelRecord& record(int l) const { return ballLevelPositions.at(static_cast<std::size_t>(l)); }
  const table::BallPosition& layout(int l) const { return record(l).layout; }
  /// The points and stars over the passed levels.
  int totalScore() const { return score; }
  int totalStars() const { return stars; }

  /// The stars of every level's latest rated Campaign shot, indexed by level number.
  std::vector<std::int32_t> levelStars;

 private:
  void loadStarRecord();
  /// "LastLevel", or 1 when it holds no level.
  int unlockedFromPrefs();
  void campaignStartUp();
  /// The points and stars over the passed levels; a complete game also sets lastLevel to the cap
  /// (ProgressPrefs::kLastLevelCap), whatever "LastLevel" holds.
  void calculateScoreStarsTotal();
  void displayStars();
  void showArrows();
  /// The HUD of the level on the table: its label, the totals and its recorded stars.
  void showLevelHud();
  void moveToLevel(int l);
  void unlockAfter(int l);
  platform::Sequence nextLevelFadeInOut();
  platform::Sequence stageCompleteFadeInOut();
  platform::Sequence fadeInOut(platform::GameObject* notice, float hold);

  table::CueBall& cueBall;
  /// Every level's catalogue entry, indexed by level number.
  std::vector<LevelRecord> ballLevelPositions;
  /// The totals over the passed levels, the level on the table, the highest unlocked and the
  /// number of levels.
  std::int32_t score = 0;
  std::int32_t stars = 0;
  std::int32_t currentLevel = 1;
  std::int32_t lastLevel = 1;
  std::int32_t endLevel = LevelCatalogue::kLevels;
};

}  // namespace campaign
