// The star record is kept in two files. When one of them is damaged, cut, unreadable or gone,
// the other stands in for it on both screens, and the damaged file is kept aside before the next
// save replaces it: a player who has played 300 levels keeps 300 levels.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "TableFixture.hpp"
#include "campaign/LinesFile.hpp"
#include "campaign/Nrbf.hpp"
#include "campaign/SaveSystem.hpp"
#include "campaign/Stars.hpp"

namespace {

namespace fs = std::filesystem;
using campaign::LinesFile;
using campaign::Nrbf;
using campaign::SaveSystem;

const std::vector<const char*> kCarom{"ballred", "ballyellow"};
constexpr std::int64_t kSparse = std::int64_t{64} << 30;  // 64 GB that take no disk space

/// 300 levels played, with every star count from 0 to 4 among them.
std::vector<std::int32_t> playedRecord() {
  std::vector<std::int32_t> stars(2401, 0);
  for (std::size_t i = 1; i <= 300; ++i) stars[i] = static_cast<std::int32_t>(i % 5);
  return stars;
}

/// The Campaign totals of levels 1 to last, as "Score N" and the star count.
std::pair<std::string, std::string> totals(const std::vector<std::int32_t>& stars, int last) {
  int points = 0, counted = 0;
  for (int i = 1; i <= last; ++i) {
    points += campaign::Stars::pointsOf(stars[static_cast<std::size_t>(i)]);
    counted += campaign::Stars::starsCountedOf(stars[static_cast<std::size_t>(i)]);
  }
  return {"Score " + std::to_string(points), std::to_string(counted)};
}

struct Damage {
  const char* what;
  std::function<void(const fs::path&)> apply;
};

void cutBy(const fs::path& file, std::uintmax_t bytes) { fs::resize_file(file, fs::file_size(file) - bytes); }

void overwrite(const fs::path& file, const std::string& bytes) {
  fs::remove(file);
  std::ofstream(file, std::ios::binary) << bytes;
}

class SaveRecovery : public TableFixture {
 protected:
  fs::path data() const { return dir / "data"; }

  /// Both files as the Campaign step leaves them, then the table and the stage select closed.
  void saveBoth(const std::vector<std::int32_t>& stars) {
    std::filesystem::remove_all(data());
    platform::DataDir dataDir(data());
    platform::Log quiet;
    ASSERT_FALSE(SaveSystem::SavePlayer(&stars, dataDir, quiet));
    ASSERT_FALSE(LinesFile::write(stars, dataDir, quiet));
  }

  /// The stage select on the game now open, with "LastLevel" as the table left it.
  void openStages() {
    game->log().clearCaptured();
    game->loadScene("LevelScene");
  }
  /// The totals the stage select writes under the open stages, added up.
  int stageTotalsAdded() {
    int sum = 0;
    for (int k = 1; k <= 24; ++k) {
      char name[16];
      std::snprintf(name, sizeof name, "Text%02d", k);
      std::string text = scene().find("Canvas")->findChild(name)->findText()->text;
      if (text.rfind("Score ", 0) == 0) sum += std::stoi(text.substr(6));
    }
    return sum;
  }

  std::vector<std::int32_t> gamedataStars() {
    auto record = Nrbf::read(game->dataDir().readAll("gamedata.bin").value_or("")).record;
    return record ? record->stars : std::vector<std::int32_t>{};
  }
  std::vector<std::int32_t> linesStars() {
    std::array<std::int32_t, 2401> read{};
    platform::Log quiet;
    LinesFile::read(read, game->dataDir(), quiet);
    return {read.begin(), read.end()};
  }
  std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  bool logHas(const std::string& part) const {
    for (const auto& line : game->log().captured())
      if (line.find(part) != std::string::npos) return true;
    return false;
  }
};

std::vector<Damage> damagedGamedata() {
  std::string good = Nrbf::write(campaign::PlayerData(playedRecord()));
  std::string shortRecord = Nrbf::write(campaign::PlayerData(std::vector<std::int32_t>(100, 4)));
  std::string foreign = good;
  foreign.replace(23 + Nrbf::kLibraryName.size() + 5, 11, "\x08Settings");
  return {
      {"cut by one byte", [](const fs::path& f) { cutBy(f, 1); }},
      {"cut in half", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2); }},
      {"overwritten with text", [](const fs::path& f) { overwrite(f, "not a save at all\n"); }},
      {"emptied", [](const fs::path& f) { fs::resize_file(f, 0); }},
      {"a record of 100 counts", [shortRecord](const fs::path& f) { overwrite(f, shortRecord); }},
      {"a record of another class", [foreign](const fs::path& f) { overwrite(f, foreign); }},
      {"64 GB", [](const fs::path& f) { ASSERT_EQ(truncate(f.c_str(), kSparse), 0); }},
  };
}

std::vector<Damage> damagedLines() {
  return {
      {"cut by one line", [](const fs::path& f) { cutBy(f, 2); }},
      {"cut in half", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2); }},
      {"a line that is no count",
       [](const fs::path& f) {
         std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
         io.seekp(20);
         io.put('x');
       }},
      {"overwritten with binary junk", [](const fs::path& f) { overwrite(f, std::string("\x00\xFF\x01", 3)); }},
      {"64 GB of nothing",
       [](const fs::path& f) {
         overwrite(f, "");
         ASSERT_EQ(truncate(f.c_str(), kSparse), 0);
       }},
  };
}

}  // namespace

TEST_F(SaveRecovery, LinesDatStandsInForAGamedataThatDoesNotReadWholeAndTheDamagedFileIsKept) {
  const auto record = playedRecord();
  const auto [score, stars] = totals(record, 300);
  for (const auto& d : damagedGamedata()) {
    SCOPED_TRACE(d.what);
    saveBoth(record);
    d.apply(data() / "gamedata.bin");
    std::uintmax_t damagedSize = fs::file_size(data() / "gamedata.bin");
    std::string damaged = damagedSize < (1u << 20) ? bytesOf(data() / "gamedata.bin") : "";

    open("Campaign", 301, 300);
    EXPECT_EQ(hudText("TextScore"), score);
    EXPECT_EQ(hudText("TextStars"), stars);
    EXPECT_TRUE(logHas("LOADED STARS from lines.dat, as gamedata.bin "));
    EXPECT_EQ(logCount("LOADED STARS from .bin"), 0);
    EXPECT_EQ(logCount("7: 2"), 1);  // the first counts are logged as for gamedata.bin
    EXPECT_EQ(fs::file_size(data() / "gamedata.bin"), damagedSize) << "nothing is replaced before a save";

    playShot(kCarom);  // level 300 again: 0 stars now, nothing unlocked
    std::vector<std::int32_t> after = record;
    after[300] = 0;
    EXPECT_EQ(gamedataStars(), after);
    EXPECT_EQ(linesStars(), after);
    EXPECT_EQ(fs::file_size(data() / "gamedata.bin.bad"), damagedSize);
    if (!damaged.empty()) {
      EXPECT_EQ(bytesOf(data() / "gamedata.bin.bad"), damaged);
    }
    EXPECT_TRUE(logHas("; it is kept as gamedata.bin.bad"));
    EXPECT_EQ(hudText("TextScore"), totals(after, 300).first);
  }
}

TEST_F(SaveRecovery, GamedataStandsInForALinesDatThatDoesNotReadWholeAndTheDamagedFileIsKept) {
  const auto record = playedRecord();
  for (const auto& d : damagedLines()) {
    SCOPED_TRACE(d.what);
    saveBoth(record);
    d.apply(data() / "lines.dat");
    std::uintmax_t damagedSize = fs::file_size(data() / "lines.dat");

    open("Campaign", 301, 300);
    const std::string tableScore = hudText("TextScore");
    EXPECT_EQ(tableScore, totals(record, 300).first);
    openStages();
    EXPECT_EQ("Score " + std::to_string(stageTotalsAdded()), tableScore);
    EXPECT_TRUE(logHas("LOADED STARS from .bin, as lines.dat "));

    open("Campaign", 301, 300);
    playShot(kCarom);
    std::vector<std::int32_t> after = record;
    after[300] = 0;
    EXPECT_EQ(linesStars(), after);
    EXPECT_EQ(fs::file_size(data() / "lines.dat.bad"), damagedSize);
    EXPECT_TRUE(logHas("; it is kept as lines.dat.bad"));
  }
}

TEST_F(SaveRecovery, AMissingFileIsFilledInFromTheOther) {
  const auto record = playedRecord();
  for (const char* gone : {"gamedata.bin", "lines.dat"}) {
    SCOPED_TRACE(gone);
    saveBoth(record);
    fs::remove(data() / gone);
    open("Campaign", 301, 300);
    EXPECT_EQ(hudText("TextScore"), totals(record, 300).first);
    openStages();
    EXPECT_EQ("Score " + std::to_string(stageTotalsAdded()), totals(record, 300).first);
    open("Campaign", 301, 300);
    playShot(kCarom);
    EXPECT_EQ(gamedataStars()[299], 4);
    EXPECT_EQ(linesStars()[299], 4);
    EXPECT_FALSE(fs::exists(data() / (std::string(gone) + ".bad")));
  }
}

// A save does not read back a file that holds just what the game wrote into it last; a file
// changed behind its back since, even in place and to the same length, is judged again.
TEST_F(SaveRecovery, AFileChangedSinceTheGamesOwnLastSaveIsJudgedAgain) {
  saveBoth(playedRecord());
  open("Campaign", 301, 300);
  playShot(kCarom);
  ASSERT_EQ(gamedataStars()[300], 0);
  std::string saved = bytesOf(data() / "gamedata.bin");
  std::string damaged = saved;
  damaged[damaged.size() / 2] ^= 0x5A;
  damaged.back() = '\0';  // no longer ends its stream
  {
    std::fstream inPlace(data() / "gamedata.bin", std::ios::binary | std::ios::in | std::ios::out);
    inPlace.write(damaged.data(), static_cast<std::streamsize>(damaged.size()));
  }
  game->log().clearCaptured();
  playShot(kCarom);
  EXPECT_TRUE(logHas("gamedata.bin "));
  EXPECT_TRUE(logHas("; it is kept as gamedata.bin.bad"));
  EXPECT_EQ(bytesOf(data() / "gamedata.bin.bad"), damaged);
  EXPECT_EQ(gamedataStars(), linesStars());
  EXPECT_FALSE(fs::exists(data() / "lines.dat.bad")) << "lines.dat was the game's own, untouched";
}

TEST_F(SaveRecovery, WhenNeitherReadsWholeBothAreKeptAsideBeforeTheSave) {
  saveBoth(playedRecord());
  cutBy(data() / "gamedata.bin", 1);
  overwrite(data() / "lines.dat", "junk\n");
  open("Campaign", 301, 300);
  EXPECT_EQ(hudText("TextScore"), "Score 3000");  // 300 passed levels, no stars known
  playShot(kCarom);
  EXPECT_EQ(bytesOf(data() / "lines.dat.bad"), "junk\n");
  EXPECT_TRUE(fs::exists(data() / "gamedata.bin.bad"));
  EXPECT_EQ(gamedataStars().size(), 2401u);
  EXPECT_EQ(linesStars(), gamedataStars());
}

// Both files read, but hold different counts: each screen keeps to its own file.
TEST_F(SaveRecovery, WhenBothReadWholeEachScreenReadsItsOwnFile) {
  std::vector<std::int32_t> table(2401, 4), stages(2401, 1);
  saveBoth(stages);
  platform::Log quiet;
  ASSERT_FALSE(SaveSystem::SavePlayer(&table, game->dataDir(), quiet));
  open("Campaign", 101, 100);
  EXPECT_EQ(hudText("TextScore"), "Score 8000");
  openStages();
  EXPECT_EQ(stageTotalsAdded(), 2000);
  EXPECT_FALSE(fs::exists(data() / "gamedata.bin.bad"));
  EXPECT_FALSE(fs::exists(data() / "lines.dat.bad"));
}

// A pipe planted under a save's name is never opened for a wait, read, moved or replaced.
TEST_F(SaveRecovery, APipeOrFolderUnderASaveNameIsPassedOverAndLeftAlone) {
  const auto record = playedRecord();
  for (const char* name : {"gamedata.bin", "lines.dat"})
    for (bool pipe : {true, false}) {
      SCOPED_TRACE(std::string(name) + (pipe ? " as a pipe" : " as a folder"));
      saveBoth(record);
      fs::path planted = data() / name;
      fs::remove(planted);
      ASSERT_TRUE(pipe ? mkfifo(planted.c_str(), 0600) == 0 : fs::create_directory(planted));
      open("Campaign", 301, 300);
      EXPECT_EQ(hudText("TextScore"), totals(record, 300).first);
      openStages();
      EXPECT_EQ("Score " + std::to_string(stageTotalsAdded()), totals(record, 300).first);
      open("Campaign", 301, 300);
      playShot(kCarom);
      EXPECT_EQ(pipe ? fs::is_fifo(planted) : fs::is_directory(planted), true);
      EXPECT_TRUE(logHas(std::string(name) + " is not a regular file; it is left as it is"));
      EXPECT_EQ(std::string(name) == "lines.dat" ? gamedataStars()[300] : linesStars()[300], 0);
    }
}

// A "gamedata.bin" its player may not read: the table opens on lines.dat all the same, and the
// unreadable file, intact for all the game knows, is left as it is when the next shot is played.
TEST_F(SaveRecovery, AGamedataThePlayerMayNotReadIsLeftWhereItIs) {
  const auto record = playedRecord();
  saveBoth(record);
  chmod(dir.path().c_str(), 0777);
  chmod(data().c_str(), 0777);
  chmod((data() / "gamedata.bin").c_str(), 0000);
  chmod((data() / "lines.dat").c_str(), 0666);
  const std::string score = totals(record, 300).first;
  pid_t child = fork();
  if (child == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(77);
    testing::internal::CaptureStderr();  // the prefs file may not be written: a warning only
    open("Campaign", 301, 300);
    if (hudText("TextScore") != score) _exit(1);
    playShot(kCarom);
    if (fs::exists(data() / "gamedata.bin.bad") || !fs::exists(data() / "gamedata.bin")) _exit(2);
    if (linesStars()[299] != 4) _exit(3);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "cannot drop root to make a file unreadable";
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(SaveRecovery, ACompleteGameShowsTheSameTotalsOnBothScreens) {
  std::vector<std::int32_t> record(2401, 0);
  std::fill(record.begin() + 1, record.begin() + 401, 4);
  saveBoth(record);
  game->prefs().setString("GameComplete", "YES");
  open("Campaign", 400, 400);
  EXPECT_EQ(hudText("TextScore"), "Score 32000");
  openStages();
  EXPECT_EQ(stageTotalsAdded(), 32000);
  EXPECT_EQ(scene().find("Canvas")->findChild("Text04")->findText()->text, "Score 8000");
}
