// Files that a crash, a bad disk, a curious player or another program may leave where the game
// reads: the table still opens, the reader takes what it can and logs the rest, and no reader
// holds more memory than the file it reads.

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "TableFixture.hpp"
#include "campaign/LevelCatalogue.hpp"
#include "campaign/LinesFile.hpp"
#include "campaign/Nrbf.hpp"
#include "campaign/ProgressPrefs.hpp"
#include "campaign/SaveSystem.hpp"
#include "platform/files/PrefsStore.hpp"

// Every allocation of the test program passes through here, so a test can see the largest one a
// reader makes. Outside a watch this is plain malloc and free.
namespace {
std::atomic<bool> watching{false};
std::atomic<std::size_t> largestSeen{0};
}  // namespace

void* operator new(std::size_t size) {
  if (watching.load(std::memory_order_relaxed)) {
    std::size_t seen = largestSeen.load(std::memory_order_relaxed);
    while (size > seen && !largestSeen.compare_exchange_weak(seen, size)) {
    }
  }
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// Kept out of line: GCC 12 inlining them at a delete takes the free() for a mismatch with the
// operator new that allocated (-Wmismatched-new-delete), and optimised builds stop on it.
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using campaign::Nrbf;
using namespace std::string_literals;

/// What a reader may hold beyond its file: the 2401 entries of a star record or a catalogue.
constexpr std::size_t kFixedRecord = 128 * 1024;
const std::vector<const char*> kCarom{"ballred", "ballyellow"};

std::size_t largestAllocation(const std::function<void()>& read) {
  largestSeen = 0;
  watching = true;
  read();
  watching = false;
  return largestSeen;
}

std::vector<std::int32_t> countingStars() {
  std::vector<std::int32_t> stars(2401);
  for (std::size_t i = 0; i < stars.size(); ++i) stars[i] = static_cast<std::int32_t>(i % 5);
  return stars;
}

/// A good "gamedata.bin", and where its records start.
struct Gamedata {
  std::string bytes = Nrbf::write(campaign::PlayerData(countingStars()));
  std::size_t classAt = 17 + 6 + Nrbf::kLibraryName.size();
  std::size_t referenceAt = classAt + 32;
  std::size_t arrayAt = referenceAt + 5;

  std::string with(std::size_t at, std::size_t count, std::string_view instead) const {
    return std::string(bytes).replace(at, count, instead);
  }
  std::string cut(std::size_t size) const { return bytes.substr(0, size); }
};

struct Case {
  const char* what;
  std::string bytes;
};

std::vector<Case> hostileGamedata() {
  Gamedata g;
  std::size_t c = g.classAt, a = g.arrayAt;
  const std::string huge = "\xFF\xFF\xFF\x7F";
  return {
      {"cut inside the header", g.cut(9)},
      {"cut inside the class record", g.cut(c + 12)},
      {"cut inside the values", g.cut(a + 500)},
      {"cut before the message end", g.cut(g.bytes.size() - 1)},
      {"array length 2^31-1", g.with(a + 5, 4, huge)},
      {"class name length 2^31-1", g.with(c + 5, 1, "\xFF\xFF\xFF\xFF\x07")},
      {"member count 2^31-1", g.with(c + 16, 4, huge)},
      {"first record not a header", g.with(0, 1, "\x01")},
      {"class record of an unread kind", g.with(c, 1, "\x04")},
      {"member value a null record", g.with(g.referenceAt, 1, "\x0A")},
      {"record type 0x16 before the end", g.with(g.bytes.size() - 1, 0, "\x16")},
      {"array of objects, not int32", g.with(a, 1, "\x10")},
      {"array of int64", g.with(a + 9, 1, "\x09")},
      {"member an array of strings", g.with(c + 27, 1, "\x12")},
  };
}

std::string repeatLines(const std::string& line, std::size_t count, const std::string& header = "") {
  std::string text = header;
  text.reserve(header.size() + (line.size() + 1) * count);
  for (std::size_t i = 0; i < count; ++i) text += line + "\n";
  return text;
}

class HostileFiles : public TableFixture {
 protected:
  std::vector<std::string> logStartingWith(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& line : game->log().captured())
      if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
  }

  /// The game as it starts on the prefs file in place, nothing set for it: the menu's defaults,
  /// then the table.
  void startOnPrefs() {
    platform::GameConfig config{dir / "prefs.json", dir / "data", CAROM_TEST_ASSETS, 7};
    game.reset();
    audio.clear();
    game = std::make_unique<platform::Game>(config, audio);
    game->assets().overrideText("levelballdata", dir / "levels.txt");
    game->log().setCapture(true);
    campaign::ProgressPrefs::LoadPrefs(game->prefs());
    scenes::SceneCatalog::registerAll(*game);
    game->loadScene("GameScene");
  }
};

}  // namespace

TEST(HostileReaders, NoReaderHoldsMoreThanItsFile) {
  TempDir tmp;
  platform::DataDir data(tmp / "data");
  platform::Log log;
  Gamedata good;
  std::vector<Case> gamedata = hostileGamedata();
  for (std::size_t size = 0; size < good.bytes.size(); size += 7) gamedata.push_back({"cut", good.cut(size)});
  for (const auto& c : gamedata) {
    std::size_t largest = largestAllocation([&] { Nrbf::read(c.bytes); });
    ASSERT_LE(largest, c.bytes.size() + 1024) << c.what << " of " << c.bytes.size() << " bytes";
  }

  struct FileCase {
    const char* what;
    std::string bytes;
  };
  const FileCase lines[] = {{"a million lines", repeatLines("4", 1'000'000)},
                            {"one line of a million digits", std::string(1'000'000, '7')},
                            {"a million empty lines", std::string(1'000'000, '\r')}};
  for (const auto& c : lines) {
    tmp.write("data/lines.dat", c.bytes);
    std::array<std::int32_t, 2401> stars{};
    std::size_t largest = largestAllocation([&] { campaign::LinesFile::read(stars, data, log); });
    EXPECT_LE(largest, c.bytes.size() + kFixedRecord) << c.what;
  }

  std::string catalogue = repeatLines("1;2;3;4;5;6", 1'000'000, "header\n");
  std::size_t largest = largestAllocation([&] { campaign::LevelCatalogue::read(catalogue); });
  EXPECT_LE(largest, kFixedRecord);

  // A prefs file past the store's limit is set aside unread, however large it claims to be.
  tmp.write("prefs.json", "");
  ASSERT_EQ(truncate((tmp / "prefs.json").c_str(), 100 * 1024 * 1024), 0);
  testing::internal::CaptureStderr();
  largest = largestAllocation([&] { platform::PrefsStore store(tmp / "prefs.json"); });
  testing::internal::GetCapturedStderr();
  EXPECT_LE(largest, kFixedRecord);
}

// The damaged file is never the player's only record: "lines.dat" holds the same counts and
// stands in for it, and the damaged bytes are kept aside before the next save replaces them.
TEST_F(HostileFiles, TheTableStartsOnAnyDamagedGamedataAndKeepsItAsideBeforeTheNextSave) {
  for (const auto& c : hostileGamedata()) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(dir / "data");
    std::vector<std::int32_t> record = countingStars();
    platform::Log quiet;
    ASSERT_FALSE(campaign::LinesFile::write(record, game->dataDir(), quiet));
    dir.write("data/gamedata.bin", c.bytes);
    open("Campaign", 3, 2);
    auto failures = logStartingWith("SerializationException: ");
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(logCount("LOADED STARS from lines.dat, as gamedata.bin did not read (" + failures[0] + ")"), 1);
    EXPECT_EQ(hudText("TextStars"), "3");                         // levels 1 and 2: one star and two
    EXPECT_EQ(hudText("TextScore"), "Score 50");                  // 20 and 30 points
    EXPECT_EQ(game->dataDir().readAll("gamedata.bin"), c.bytes);  // kept until the next save

    playShot(kCarom);
    EXPECT_EQ(game->dataDir().readAll("gamedata.bin.bad"), c.bytes);
    auto saved = Nrbf::read(game->dataDir().readAll("gamedata.bin").value_or(""));
    ASSERT_TRUE(saved.record);
    record[2] = 0;
    EXPECT_EQ(saved.record->stars, record);
  }
}

// The table reads the layouts it places and the two star files, however much more the files
// hold or claim to hold.
TEST_F(HostileFiles, TheTableStartsOnHugeFilesHoldingLittleMore) {
  open("Campaign", 2, 2);
  dir.write("levels.txt", repeatLines(kLayout, 1'000'000, "header\n"));
  for (const char* name : {"data/gamedata.bin", "data/lines.dat"}) {
    dir.write(name, "");
    ASSERT_EQ(truncate((dir / name).c_str(), off_t{64} << 30), 0);  // 64 GB that take no disk space
  }
  std::size_t largest = largestAllocation([&] { game->loadScene("GameScene"); });
  EXPECT_LE(largest, 2 * kFixedRecord);  // the 2401 lines of the layouts, 70 KB, as their text grows
  EXPECT_EQ(hudText("TextScore"), "Score 10");
  EXPECT_EQ(object("ballwhite").position(), (platform::Vec3{-3.9f, -1.5f, 0}));
}

TEST_F(HostileFiles, AGamedataOfAnotherClassReadsAsNoStars) {
  Gamedata g;
  dir.write("data/gamedata.bin", g.with(g.classAt + 5, 11, "\x08Settings"));
  open("Campaign", 3, 3);
  EXPECT_EQ(logCount("Deserialized SUCCESSFULLY"), 1);
  EXPECT_EQ(logCount("LOADED STARS from .bin"), 0);
  EXPECT_EQ(hudText("TextStars"), "0");
}

TEST_F(HostileFiles, ADamagedCatalogueStillPlacesEveryBallOnFiniteCoordinates) {
  struct Catalogue {
    const char* what;
    std::string text;
    platform::Vec2 white, red, yellow;
  };
  const Catalogue cases[] = {
      {"three fields a line", repeatLines("-3.9;-1.5;2.1", 2400, "h\n"), {-3.9f, -1.5f}, {2.1f, 0}, {0, 0}},
      {"NaN and Infinity",
       repeatLines("NaN;Infinity;2.1;-0.6;-Infinity;-0.6", 2400, "h\n"),
       {0, 0},
       {2.1f, -0.6f},
       {0, -0.6f}},
      {"a million lines",
       repeatLines("-3.9;-1.5;2.1;-0.6;-3.9;-0.6", 1'000'000, "h\n"),
       {-3.9f, -1.5f},
       {2.1f, -0.6f},
       {-3.9f, -0.6f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    open("Campaign", 2, 2, c.text);
    auto at = [&](const char* name) {
      platform::Vec3 p = object(name).position();
      return platform::Vec2{p.x, p.y};
    };
    EXPECT_EQ(at("ballwhite"), c.white);
    EXPECT_EQ(at("ballred"), c.red);
    EXPECT_EQ(at("ballyellow"), c.yellow);

    stroke(0.3f, 0.6f);
    ASSERT_GT(untilRated(), 0);
    for (const char* name : {"ballwhite", "ballred", "ballyellow"})
      EXPECT_TRUE(std::isfinite(at(name).x) && std::isfinite(at(name).y)) << name;
  }
}

TEST_F(HostileFiles, LinesDatGivesTheCountsItHoldsAndZeroForTheRest) {
  struct LinesCase {
    const char* what;
    std::string bytes;
    std::vector<std::int32_t> first;  // the rest are 0
  };
  const LinesCase cases[] = {
      {"a million lines", repeatLines("4", 1'000'000), std::vector<std::int32_t>(2401, 4)},
      {"binary junk around one count", "\x00\xFF\xFE\x01junk\x7F\n3\n\xC3\x28\x80\n"s, {0, 3, 0}},
      {"a byte-order mark",
       "\xEF\xBB\xBF"
       "2\n4\n",
       {2, 4}},
      {"carriage returns alone", "1\r2\r\r3", {1, 2, 0, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dir.write("data/lines.dat", c.bytes);
    std::array<std::int32_t, 2401> stars;
    stars.fill(9);
    game->log().clearCaptured();
    campaign::LinesFile::read(stars, game->dataDir(), game->log());
    std::vector<std::int32_t> expected = c.first;
    expected.resize(2401, 0);
    EXPECT_EQ(std::vector<std::int32_t>(stars.begin(), stars.end()), expected);
    EXPECT_EQ(game->log().captured().size(), 2401u);
  }
}

TEST_F(HostileFiles, DamagedPrefsAreWarnedAboutAndTheTableStillOpens) {
  struct PrefsCase {
    const char* what;
    std::string bytes;
    const char* warning;  // nullptr: a well-formed file, nothing to warn about
    bool sounds;          // "Sound" is on only when it is exactly the text "On"
    int lastLevelAfterCarom;
  };
  const PrefsCase cases[] = {
      // A text where a number belongs reads as 0; the Campaign goes on from level 1 all the same.
      {"wrong types", R"({"Mode": "Campaign", "LastLevel": "abc", "Sound": 5})", nullptr, false, 2},
      {"a whole number written as a float", R"({"Mode": "Campaign", "LastLevel": 12.0})", nullptr, true, 12},
      {"invalid UTF-8", "{\"Mode\": \"Campaign\", \"Sound\": \"On\xFF\"}", "replaced invalid UTF-8", false, 2},
      {"100 MB", "", "is larger than 1024 KiB", true, 2},
  };
  dir.write("levels.txt", repeatLines(kLayout, 2400, "h\n"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    game.reset();  // its last flush must not land on the file of this case
    std::filesystem::remove_all(dir / "data");
    std::filesystem::remove(dir / "prefs.json.bad");
    dir.write("prefs.json", c.bytes);
    if (c.bytes.empty()) {
      ASSERT_EQ(truncate((dir / "prefs.json").c_str(), 100 * 1024 * 1024), 0);
    }
    testing::internal::CaptureStderr();
    startOnPrefs();
    std::string warnings = testing::internal::GetCapturedStderr();
    if (c.warning) {
      EXPECT_NE(warnings.find(c.warning), std::string::npos) << warnings;
    }
    if (c.bytes.empty()) {
      EXPECT_EQ(std::filesystem::file_size(dir / "prefs.json.bad"), 100u * 1024 * 1024);
    }

    EXPECT_EQ(hudText("TextLevel"), "Paris - Level 1");
    audio.clear();
    playShot(kCarom);
    EXPECT_EQ(!audio.events().empty(), c.sounds);
    EXPECT_EQ(game->prefs().getInt("LastLevel"), c.lastLevelAfterCarom);
    EXPECT_TRUE(game->dataDir().exists("gamedata.bin"));
  }
}
