// A save lands whole or the player hears of it: a full or read-only folder, a file the game may
// not read, a pile of damaged copies, star counts no game writes, a preferences file lost beside
// intact star files. Each runs the real table on real files; the full and read-only folders are
// small tmpfs mounts in a mount namespace of the test's own child.

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "InChild.hpp"
#include "TableFixture.hpp"
#include "campaign/LinesFile.hpp"
#include "campaign/Nrbf.hpp"
#include "campaign/SaveSystem.hpp"
#include "scenes/SaveNotice.hpp"

namespace {

namespace fs = std::filesystem;
using campaign::LinesFile;
using campaign::Nrbf;
using campaign::SaveSystem;

const std::vector<const char*> kCarom{"ballred", "ballyellow"};
constexpr int kCannotMount = 77;

/// 300 levels played, each with a star or more, so the files show levels 1 to 301 unlocked.
std::vector<std::int32_t> playedRecord() {
  std::vector<std::int32_t> stars(2401, 0);
  for (std::size_t i = 1; i <= 300; ++i) stars[i] = static_cast<std::int32_t>(1 + i % 4);
  return stars;
}

std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SavesLand : public TableFixture {
 protected:
  fs::path data() const { return dir / "data"; }

  void saveBoth(const std::vector<std::int32_t>& stars) {
    fs::remove_all(data());
    platform::DataDir dataDir(data());
    platform::Log quiet;
    ASSERT_FALSE(SaveSystem::SavePlayer(&stars, dataDir, quiet));
    ASSERT_FALSE(LinesFile::write(stars, dataDir, quiet));
  }
  /// What the preferences file holds now, after the frame's flush.
  nlohmann::json prefsFile() {
    steps(1);
    return nlohmann::json::parse(bytesOf(dir / "prefs.json"), nullptr, false);
  }
  /// The save notice the screen shows, or "" when there is none.
  std::string notice() {
    platform::GameObject* line = scene().find(scenes::SaveNotice::kName);
    return line && line->activeInHierarchy() ? line->text()->text : "";
  }
  std::vector<std::int32_t> starsIn(const std::string& name) {
    if (name == "lines.dat") {
      std::array<std::int32_t, 2401> read{};
      platform::Log quiet;
      LinesFile::read(read, game->dataDir(), quiet);
      return {read.begin(), read.end()};
    }
    auto record = Nrbf::read(bytesOf(data() / name)).record;
    return record ? record->stars : std::vector<std::int32_t>{};
  }
  bool logHas(const std::string& part) const {
    for (const auto& line : game->log().captured())
      if (line.find(part) != std::string::npos) return true;
    return false;
  }
};

/// The data folder as a small tmpfs of this child's own, holding the files it held before.
bool mountSmallFolder(const fs::path& folder) {
  std::vector<std::pair<fs::path, std::string>> kept;
  for (const auto& entry : fs::directory_iterator(folder)) kept.emplace_back(entry.path(), bytesOf(entry.path()));
  if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
  if (mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=128k") != 0) return false;
  for (const auto& [path, bytes] : kept) std::ofstream(path, std::ios::binary) << bytes;
  return true;
}

/// Fills the folder to the last byte, or lifts that again.
void fill(const fs::path& folder, bool full) {
  fs::path filler = folder / "filler";
  if (!full) {
    fs::remove(filler);
    return;
  }
  std::ofstream out(filler, std::ios::binary);
  std::string block(4096, 'x');
  while (out.write(block.data(), static_cast<std::streamsize>(block.size()))) out.flush();
}

bool readOnly(const fs::path& folder, bool on) {
  unsigned long flags = MS_REMOUNT | (on ? MS_RDONLY : 0);
  return mount("tmpfs", folder.c_str(), "tmpfs", flags, "size=128k") == 0;
}

}  // namespace

// A carom on the highest level with no room for its stars: the level stays locked in the files,
// the player is told, and the next save, once there is room, keeps it all.
TEST_F(SavesLand, AFullOrReadOnlyFolderKeepsTheLevelLockedWithItsStarsAndTellsThePlayer) {
  for (bool full : {true, false}) {
    SCOPED_TRACE(full ? "a full folder" : "a read-only folder");
    saveBoth(playedRecord());
    std::string oldGamedata = bytesOf(data() / "gamedata.bin");
    int outcome = inChild([&] {
      if (!mountSmallFolder(data())) return kCannotMount;
      open("Campaign", 301, 301);
      if (full)
        fill(data(), true);
      else if (!readOnly(data(), true))
        return kCannotMount;
      playShot(kCarom);
      if (cueBall().unlockedLevel() != 302) return 1;  // the table itself goes on
      if (prefsFile()["LastLevel"] != 301) return 2;
      if (notice().find(full ? "No space left on device" : "Read-only file system") == std::string::npos) return 3;
      if (bytesOf(data() / "gamedata.bin") != oldGamedata) return 4;
      if (full)
        fill(data(), false);
      else if (!readOnly(data(), false))
        return kCannotMount;
      playShot(kCarom);
      if (prefsFile()["LastLevel"] != 302) return 5;
      if (!notice().empty()) return 6;
      if (starsIn("gamedata.bin")[301] != 0 || starsIn("lines.dat")[300] != 1) return 7;
      return 0;
    });
    if (outcome == kCannotMount) GTEST_SKIP() << "cannot mount a tmpfs of the test's own";
    EXPECT_EQ(outcome, 0);
  }
}

// Intact files the player may not read (owned by root after a run with sudo) are not damage:
// they are left as they are, nothing is saved over them or beside them, and the player is told.
TEST_F(SavesLand, AnUnreadableStarFileIsLeftAsItIsAndNothingIsSavedBesideIt) {
  for (const char* name : {"gamedata.bin", "lines.dat"}) {
    SCOPED_TRACE(name);
    saveBoth(playedRecord());
    chmod(dir.path().c_str(), 0777);
    chmod(data().c_str(), 0777);
    chmod((data() / "gamedata.bin").c_str(), 0666);
    chmod((data() / "lines.dat").c_str(), 0666);
    chmod((data() / name).c_str(), 0000);
    dir.write("prefs.json", "{\"LastLevel\": 301}\n");
    chmod((dir / "prefs.json").c_str(), 0666);
    std::string oldGamedata = bytesOf(data() / "gamedata.bin"), oldLines = bytesOf(data() / "lines.dat");
    int outcome = inChild([&] {
      if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return kCannotMount;
      open("Campaign", 301, 301);
      playShot(kCarom);
      if (notice().find("cannot be read") == std::string::npos) return 1;
      if (!logHas(std::string(name) + " cannot be read")) return 2;
      if (prefsFile()["LastLevel"] != 301) return 3;
      return 0;
    });
    if (outcome == kCannotMount) GTEST_SKIP() << "cannot drop root to make a file unreadable";
    EXPECT_EQ(outcome, 0);
    EXPECT_EQ(bytesOf(data() / "gamedata.bin"), oldGamedata);
    EXPECT_EQ(bytesOf(data() / "lines.dat"), oldLines);
    EXPECT_FALSE(fs::exists(data() / (std::string(name) + ".bad")));
  }
}

// The same for the preferences: an unreadable file keeps its bytes and gets no damaged copy, the
// Campaign goes on from the star files, and the player hears that nothing is kept.
TEST_F(SavesLand, AnUnreadablePrefsFileIsLeftAsItIsAndTheCampaignGoesOnFromTheStars) {
  saveBoth(playedRecord());
  chmod(dir.path().c_str(), 0777);
  chmod(data().c_str(), 0777);
  for (const char* name : {"gamedata.bin", "lines.dat"}) chmod((data() / name).c_str(), 0666);
  dir.write("prefs.json", "{\"LastLevel\": 301, \"HighScore\": 7}\n");
  chmod((dir / "prefs.json").c_str(), 0000);
  std::string oldPrefs = bytesOf(dir / "prefs.json");
  int outcome = inChild([&] {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return kCannotMount;
    dir.write("levels.txt", RealGame::standInCatalogue());
    game = RealGame::start(dir, audio, 7);
    game->loadScene("StartScene");
    steps(2);
    if (game->prefs().getInt("LastLevel") != 301) return 1;
    if (notice().find("cannot be read") == std::string::npos) return 2;
    return 0;
  });
  if (outcome == kCannotMount) GTEST_SKIP() << "cannot drop root to make a file unreadable";
  EXPECT_EQ(outcome, 0);
  EXPECT_EQ(bytesOf(dir / "prefs.json"), oldPrefs);
  EXPECT_FALSE(fs::exists(dir / "prefs.json.bad"));
}

// A count outside 0 to 4 is never written by the game: a flipped bit, or worse. The record that
// holds one is damaged; the other file stands in, and the next save does not copy it over.
TEST_F(SavesLand, AStarCountNoGameWritesIsDamageAndTheIntactFileIsKept) {
  const auto record = playedRecord();
  for (std::int32_t odd : {5, 257, 65537, -1, -2147483647, 2147483647}) {
    for (const char* name : {"gamedata.bin", "lines.dat"}) {
      SCOPED_TRACE(std::string(name) + " holding " + std::to_string(odd));
      saveBoth(record);
      auto bad = record;
      bad[7] = odd;
      if (std::string(name) == "gamedata.bin")
        dir.write("data/gamedata.bin", Nrbf::write(campaign::PlayerData(bad)));
      else
        dir.write("data/lines.dat", LinesFile::text(bad));
      open("Campaign", 301, 300);
      playShot(kCarom);
      EXPECT_TRUE(fs::exists(data() / (std::string(name) + ".bad")));
      for (const char* file : {"gamedata.bin", "lines.dat"}) {
        auto stars = starsIn(file);
        ASSERT_EQ(stars.size(), 2401u);
        EXPECT_EQ(stars[7], record[7]) << file;
        EXPECT_EQ(stars[299], record[299]) << file;
      }
    }
  }
}

// A damaged preferences file beside intact star files: the Campaign goes on from the level after
// the highest with a star, not from level 1; capped as the unlock is.
TEST_F(SavesLand, ADamagedPrefsFileHasItsLastLevelRebuiltFromTheStarFiles) {
  struct Case {
    const char* what;
    int highestWithAStar;  // 0: none
    int lastLevel;
  };
  for (const Case& c : {Case{"300 levels", 300, 301}, Case{"none with a star", 0, 1}, Case{"up to the cap", 400, 400},
                        Case{"only the first", 1, 2}}) {
    SCOPED_TRACE(c.what);
    std::vector<std::int32_t> stars(2401, 0);
    for (int i = 1; i <= c.highestWithAStar; ++i) stars[static_cast<std::size_t>(i)] = 1 + i % 4;
    saveBoth(stars);
    dir.write("prefs.json", "{\"LastLevel\": 30");  // cut short
    dir.write("levels.txt", RealGame::standInCatalogue());
    game = RealGame::start(dir, audio, 7);
    game->loadScene("StartScene");
    steps(1);
    EXPECT_EQ(game->prefs().getInt("LastLevel"), c.lastLevel);
  }
}

// A file damaged over and over: the first copy and the latest few are kept, and every save
// still lands.
TEST_F(SavesLand, APileOfDamagedCopiesStaysBoundedAndTheSaveStillLands) {
  saveBoth(playedRecord());
  for (int i = 1; i <= 120; ++i) dir.write("data/lines.dat.bad." + std::to_string(i), "old copy\n");
  dir.write("data/lines.dat.bad", "first copy\n");
  for (int round = 0; round < 3; ++round) {
    dir.write("data/lines.dat", "junk " + std::to_string(round) + "\n");
    open("Campaign", 301, 300);
    playShot(kCarom);
    EXPECT_EQ(starsIn("lines.dat")[299], playedRecord()[299]);
    EXPECT_EQ(notice(), "");
  }
  std::vector<std::string> copies;
  for (const auto& entry : fs::directory_iterator(data()))
    if (entry.path().filename().string().rfind("lines.dat.bad", 0) == 0) copies.push_back(entry.path().filename());
  std::sort(copies.begin(), copies.end());
  EXPECT_EQ(copies, (std::vector<std::string>{"lines.dat.bad", "lines.dat.bad.119", "lines.dat.bad.120",
                                              "lines.dat.bad.121", "lines.dat.bad.122", "lines.dat.bad.123"}));
  EXPECT_EQ(bytesOf(data() / "lines.dat.bad"), "first copy\n");
  EXPECT_EQ(bytesOf(data() / "lines.dat.bad.123"), "junk 2\n");
}
