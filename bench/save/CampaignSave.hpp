#pragma once

#include <cstdint>
#include <vector>

#include "BenchFolder.hpp"
#include "platform/base/Log.hpp"
#include "platform/files/DataDir.hpp"
#include "platform/files/PrefsStore.hpp"

namespace bench {

/// What the table writes after a rated Campaign shot that unlocks a level, in a folder of its own:
/// the star record in "gamedata.bin" and "lines.dat" (StarFiles::Save, as the table saves them),
/// and the preferences with the level it unlocked.
class CampaignSave {
 public:
  CampaignSave();

  /// One save as the table makes it, each file replaced atomically and durably; a different
  /// record and level every time, so every write really changes the files.
  void save();
  const BenchFolder& folder() const { return folder_; }

 private:
  BenchFolder folder_;
  platform::DataDir dataDir_;
  platform::PrefsStore prefs_;
  platform::Log log_;
  std::vector<std::int32_t> stars_;
  int level_ = 1;
};

}  // namespace bench
