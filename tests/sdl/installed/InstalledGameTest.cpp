#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "GameProcess.hpp"
#include "Shot.hpp"
#include "TempDir.hpp"

namespace fs = std::filesystem;

namespace {

// Installed by the sdl.install test before any of these run.
const fs::path kPrefix = CAROM_INSTALLED_PREFIX;
const fs::path kWindowModule = CAROM_INSTALLED_WINDOW_MODULE;  // under the prefix
const GameProcess::Environment kOffscreen{{"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"}};

std::string readWhole(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

std::string onPath(const std::string& program) {
  for (const char* dir : {"/usr/bin", "/bin", "/usr/local/bin"})
    if (fs::exists(fs::path(dir) / program)) return (fs::path(dir) / program).string();
  return {};
}

class InstalledGame : public ::testing::Test {
 protected:
  /// The installed binary of a prefix, with the player's files in a folder of the test's own.
  std::vector<std::string> carom(const fs::path& prefix, std::vector<std::string> args) {
    std::vector<std::string> argv{(prefix / "bin" / "carom").string(), "--prefs", (home / "prefs.json").string(),
                                  "--data-dir", (home / "data").string()};
    argv.insert(argv.end(), args.begin(), args.end());
    return argv;
  }

  TempDir home;
};

TEST_F(InstalledGame, PutsEachFileWhereTheDesktopLooksForIt) {
  EXPECT_TRUE(fs::is_regular_file(kPrefix / "bin/carom"));
  EXPECT_TRUE(fs::is_regular_file(kPrefix / kWindowModule));
  EXPECT_TRUE(fs::is_regular_file(kPrefix / "share/carom/levelballdata"));
  EXPECT_TRUE(fs::is_regular_file(kPrefix / "share/carom/sprites/table.svg"));
  EXPECT_TRUE(fs::is_regular_file(kPrefix / "share/carom/sounds/cuehit.wav"));
  EXPECT_TRUE(fs::is_regular_file(kPrefix / "share/icons/hicolor/scalable/apps/carom.svg"));
  std::vector<std::string> entry = lines(readWhole(kPrefix / "share/applications/carom.desktop"));
  for (const char* line :
       {"[Desktop Entry]", "Type=Application", "Exec=carom", "Icon=carom", "Categories=Game;SportsGame;"})
    EXPECT_NE(std::find(entry.begin(), entry.end(), line), entry.end()) << line;
  std::string metainfo = readWhole(kPrefix / "share/metainfo/carom.metainfo.xml");
  EXPECT_NE(metainfo.find("<launchable type=\"desktop-id\">carom.desktop</launchable>"), std::string::npos);
}

class InstalledIcon : public ::testing::TestWithParam<int> {};

// Three balls on blue cloth in a wooden rail, at every size: the cloth shows between the balls and
// the rail, and each ball keeps its own colour even at 16 pixels.
TEST_P(InstalledIcon, IsTheBallTrioOnBlueClothAtItsSize) {
  int size = GetParam();
  std::string name = std::to_string(size) + "x" + std::to_string(size);
  Shot icon(kPrefix / "share/icons/hicolor" / name / "apps/carom.png");
  ASSERT_TRUE(icon.ok()) << name;
  EXPECT_EQ(icon.width(), size);
  EXPECT_EQ(icon.height(), size);
  auto at = [&](double x, double y) { return icon.at(static_cast<int>(x * size), static_cast<int>(y * size)); };
  SDL_Color cloth = at(0.2, 0.22), yellow = at(0.5, 0.34), red = at(0.68, 0.66), white = at(0.32, 0.64);
  EXPECT_GT(cloth.b, cloth.r + 60) << name;
  EXPECT_GT(red.r, red.g + 80) << name;
  EXPECT_GT(yellow.g, yellow.b + 60) << name;
  EXPECT_GT(white.b, 150) << name;
  EXPECT_EQ(at(0, 0).a, 0) << name;  // a rounded tile, not a square
}

INSTANTIATE_TEST_SUITE_P(Sizes, InstalledIcon, ::testing::Values(16, 22, 24, 32, 48, 64, 128, 256, 512));

TEST_F(InstalledGame, DesktopEntryAndMetainfoPassTheirValidators) {
  std::string desktop = onPath("desktop-file-validate"), appstream = onPath("appstreamcli");
  if (desktop.empty() || appstream.empty())
    GTEST_SKIP() << "desktop-file-validate or appstreamcli is missing (apt-get install desktop-file-utils appstream)";
  GameProcess entry({desktop, (kPrefix / "share/applications/carom.desktop").string()});
  EXPECT_EQ(entry.wait(), 0) << entry.out() << entry.err();
  // The id is the package's plain name, as Debian's games have it, not a reversed domain.
  GameProcess info({appstream, "validate", "--no-net", "--override=cid-desktopapp-is-not-rdns=info",
                    (kPrefix / "share/metainfo/carom.metainfo.xml").string()});
  EXPECT_EQ(info.wait(), 0) << info.out() << info.err();
}

TEST_F(InstalledGame, PlaysAReplayHeadlessFromItsPrefix) {
  GameProcess menu(carom(kPrefix, {"--headless", "--replay", "-"}), {}, "carom-replay 1\nframes 3\nstate\nquit\n");
  ASSERT_EQ(menu.wait(), 0) << menu.err();
  std::vector<std::string> out = lines(menu.out());
  ASSERT_EQ(out.size(), 2u) << menu.out();
  EXPECT_EQ(out[0], "@scene StartScene");
  ASSERT_EQ(out[1].rfind("@state ", 0), 0u);
  EXPECT_EQ(nlohmann::json::parse(out[1].substr(7))["scene"], "StartScene");

  // A stroke on the table of the installed catalogue's first level.
  GameProcess table(carom(kPrefix, {"--headless", "--scene", "GameScene", "--replay", "-"}), {},
                    "carom-replay 1\ndt 0.02\nframes 5\nstate\npress -1 1\nrelease -1 1\n"
                    "press 6.6 0.8\nmove 6.6 -0.3\nrelease 6.6 -0.3\nframes 20\nstate\nquit\n");
  ASSERT_EQ(table.wait(), 0) << table.err();
  std::vector<nlohmann::json> states;
  for (const std::string& line : lines(table.out()))
    if (line.rfind("@state ", 0) == 0) states.push_back(nlohmann::json::parse(line.substr(7)));
  ASSERT_EQ(states.size(), 2u) << table.out();
  auto white = [](const nlohmann::json& state) {
    for (const auto& o : state["objects"])
      if (o["name"] == "ballwhite") return o;
    return nlohmann::json();
  };
  EXPECT_EQ(states[1]["scene"], "GameScene");
  EXPECT_NE(white(states[0])["x"], white(states[1])["x"]) << "the cue ball never moved";
}

TEST_F(InstalledGame, FindsItsAssetsBesideItselfWhereverTheTreeIsMoved) {
  TempDir elsewhere;
  fs::path moved = elsewhere / "games";
  fs::copy(kPrefix, moved, fs::copy_options::recursive);
  GameProcess runs(carom(moved, {"--headless", "--replay", "-"}), {}, "carom-replay 1\nframes 2\nquit\n");
  EXPECT_EQ(runs.wait(), 0) << runs.err();
  // The window comes from the moved tree's own module.
  GameProcess window(carom(moved, {"--replay", "-", "--screenshot", (home / "moved.png").string()}), kOffscreen,
                     "carom-replay 1\nframes 2\nquit\n");
  EXPECT_EQ(window.wait(), 0) << window.err();
  EXPECT_TRUE(fs::is_regular_file(home / "moved.png"));
  // Its own copy is the one it reads: without one of its pictures it names that very file.
  fs::remove(moved / "share/carom/sprites/soundoff.svg");
  GameProcess broken(carom(moved, {"--headless", "--replay", "-"}), {}, "carom-replay 1\nframes 2\nquit\n");
  EXPECT_EQ(broken.wait(), 1);
  EXPECT_EQ(broken.err(), "carom: missing sprite " + (moved / "share/carom/sprites/soundoff.svg").string() + "\n");
}

// The window is a module of its own: without it a headless run plays on, and a start in a window
// says in one line what is missing.
TEST_F(InstalledGame, WithoutItsWindowModulePlaysHeadlessAndSaysWhatIsMissing) {
  TempDir elsewhere;
  fs::path moved = elsewhere / "games";
  fs::copy(kPrefix, moved, fs::copy_options::recursive);
  ASSERT_TRUE(fs::is_regular_file(moved / kWindowModule));
  fs::remove(moved / kWindowModule);
  GameProcess headless(carom(moved, {"--headless", "--replay", "-"}), {}, "carom-replay 1\nframes 2\nquit\n");
  EXPECT_EQ(headless.wait(), 0) << headless.err();
  GameProcess window(carom(moved, {"--replay", "-"}), kOffscreen, "carom-replay 1\nframes 2\nquit\n");
  EXPECT_EQ(window.wait(), 1);
  std::vector<std::string> err = lines(window.err());
  ASSERT_EQ(err.size(), 1u) << window.err();
  EXPECT_EQ(err[0].rfind("carom: cannot load the window module (" + (moved / kWindowModule).string(), 0), 0u) << err[0];
}

}  // namespace
