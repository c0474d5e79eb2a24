/*
 * Starts the installed game on a private X display and judges it from outside: by its exit code,
 * the screenshots it writes and the preferences file it leaves. The screenshot tests let the game
 * end by itself and then sample the picture for size and colours. The session tests write a
 * preferences file first, wait until the game has added its own keys, ask it to close and read the
 * file again. The fixture supplies the display, the environment and a folder for the player's
 * files.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "GameProcess.hpp"
#include "Shot.hpp"
#include "TempDir.hpp"
#include "VirtualDisplay.hpp"

namespace fs = std::filesystem;

namespace {

const fs::path kPrefix = CAROM_INSTALLED_PREFIX;
constexpr int kScreenW = 1280, kScreenH = 720;

/// The installed game in a real X window on a screen of its own: no offscreen driver, the same
/// video path as on a desktop.
class RealWindow : public ::testing::Test {
 protected:
  // A skip or a failed assertion here also keeps the test body from running, so the bodies can use
  // display without checking it.
  void SetUp() override {
    if (!VirtualDisplay::available())
      GTEST_SKIP() << "Xvfb is not installed (apt-get install -y xvfb xauth): no real-window test here";
    display = std::make_unique<VirtualDisplay>(kScreenW, kScreenH);
    ASSERT_FALSE(display->name().empty()) << "Xvfb did not start";
  }

  GameProcess::Environment env() const {
    // SDL_VIDEODRIVER is removed rather than set, so that a value inherited from the test run
    // cannot steer SDL away from the X display. Sound goes to the dummy driver and needs no
    // device.
    return {{"DISPLAY", display->name()}, {"SDL_VIDEODRIVER", std::nullopt}, {"SDL_AUDIODRIVER", "dummy"}};
  }

  std::vector<std::string> carom(std::vector<std::string> args) const {
    std::vector<std::string> argv{(kPrefix / "bin" / "carom").string(), "--prefs", (home / "prefs.json").string(),
                                  "--data-dir", (home / "data").string()};
    argv.insert(argv.end(), args.begin(), args.end());
    return argv;
  }

  // Members of the fixture outlive the GameProcess objects local to a test body, so the game is
  // gone before its display and its files are.
  TempDir home;
  std::unique_ptr<VirtualDisplay> display;
};

/// How many of the pixels in a part of the picture (fractions of its size) pass a test.
double share(const Shot& shot, double x0, double y0, double x1, double y1, const std::function<bool(SDL_Color)>& is) {
  // Samples every second pixel both ways: a whole 640x480 picture gives 320 * 240 = 76800 samples.
  // The result is a fraction from 0 to 1, and 0 for an area without samples.
  int hit = 0, all = 0;
  for (int y = static_cast<int>(y0 * shot.height()); y < static_cast<int>(y1 * shot.height()); y += 2)
    for (int x = static_cast<int>(x0 * shot.width()); x < static_cast<int>(x1 * shot.width()); x += 2, ++all)
      hit += is(shot.at(x, y));
  return all ? static_cast<double>(hit) / all : 0;
}

// These colour tests mostly compare channels with each other, so lighter and darker shades of one
// hue pass alike. Uint8 values are promoted to int, so the sums and differences cannot wrap.
bool cloth(SDL_Color c) { return c.b > c.r + 50 && c.b > c.g + 20; }
bool gold(SDL_Color c) { return c.r > 170 && c.g > 110 && c.r > c.b + 80; }
bool grey(SDL_Color c) { return std::abs(c.r - c.g) < 16 && std::abs(c.g - c.b) < 24 && c.g > 45 && c.g < 180; }
bool dark(SDL_Color c) { return c.r < 60 && c.g < 60 && c.b < 70; }

// Counts distinct colours on every third pixel both ways, leaving alpha out. The true number in
// the picture may be higher, never lower.
int colours(const Shot& shot) {
  std::set<std::uint32_t> seen;
  for (int y = 0; y < shot.height(); y += 3)
    for (int x = 0; x < shot.width(); x += 3) {
      SDL_Color c = shot.at(x, y);
      seen.insert(std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b);
    }
  return static_cast<int>(seen.size());
}

struct SceneCase {
  const char* scene;
  int width, height;
  friend std::ostream& operator<<(std::ostream& out, const SceneCase& c) {
    return out << c.scene << " " << c.width << "x" << c.height;
  }
};

class SceneShot : public RealWindow, public ::testing::WithParamInterface<SceneCase> {};

// The thresholds are shares of an area and not exact pixels, so the same checks hold at each size
// in the list. For the table, over 90% of the samples must be cloth; for a title, more than 5%
// gold is enough, as letters fill little of their area.
TEST_P(SceneShot, ShowsTheSceneAtTheWindowsSize) {
  const SceneCase& c = GetParam();
  fs::path png = home / "shot.png";
  GameProcess game(carom({"--scene", c.scene, "--size", std::to_string(c.width) + "x" + std::to_string(c.height),
                          "--screenshot", png.string()}),
                   env());
  ASSERT_EQ(game.wait(), 0) << game.err();
  Shot shot(png);
  ASSERT_TRUE(shot.ok());
  EXPECT_EQ(shot.width(), c.width);
  EXPECT_EQ(shot.height(), c.height);
  EXPECT_GT(colours(shot), 200) << "a flat picture";
  EXPECT_TRUE(dark(shot.at(2, c.height - 3))) << "the hall's dark corner";
  std::string scene = c.scene;
  if (scene == "GameScene") {
    EXPECT_GT(share(shot, 0.3, 0.4, 0.6, 0.7, cloth), 0.9) << "the table's blue cloth";
  } else if (scene == "StartScene") {
    EXPECT_GT(share(shot, 0.3, 0.15, 0.7, 0.35, gold), 0.05) << "the gold title";
    EXPECT_GT(share(shot, 0.42, 0.4, 0.58, 0.85, cloth), 0.3) << "the blue menu buttons";
  } else {
    EXPECT_GT(share(shot, 0.4, 0.0, 0.6, 0.2, gold), 0.05) << "the gold \"Stages\"";
    EXPECT_GT(share(shot, 0.05, 0.3, 0.95, 0.95, grey), 0.25) << "the locked stage cards";
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneShot,
                         ::testing::Values(SceneCase{"StartScene", 1280, 720}, SceneCase{"StartScene", 800, 600},
                                           SceneCase{"LevelScene", 1280, 720}, SceneCase{"LevelScene", 640, 480},
                                           SceneCase{"GameScene", 1280, 720}, SceneCase{"GameScene", 1024, 640}),
                         [](const auto& info) {
                           // GoogleTest allows no spaces in a test name, so the text from
                           // operator<< cannot serve; this gives names such as
                           // "StartScene1280x720".
                           return std::string(info.param.scene) + std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

// The size asked for, 800x600, differs from the screen on both axes, so a picture of 1280x720 can
// only come from fullscreen.
TEST_F(RealWindow, AFullscreenScreenshotFillsTheScreen) {
  fs::path png = home / "full.png";
  GameProcess game(carom({"--scene", "GameScene", "--fullscreen", "--size", "800x600", "--screenshot", png.string()}),
                   env());
  ASSERT_EQ(game.wait(), 0) << game.err();
  Shot shot(png);
  ASSERT_TRUE(shot.ok());
  EXPECT_EQ(shot.width(), kScreenW);
  EXPECT_EQ(shot.height(), kScreenH);
}

/// Waits until the game has run its first frame: the player's file then holds the game's own
/// keys. At most a minute, for a machine under load; the test does not depend on how fast.
bool untilPlaying(const fs::path& prefs, GameProcess& game) {
  // 6000 rounds of 10 ms make the minute. A game that ends early stops the wait and gives false. A
  // file that is missing or lacks the key just means another round.
  for (int i = 0; i < 6000 && game.running(); ++i) {
    std::ifstream in(prefs);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (text.find("HighScore") != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// The after text lists only the keys to compare. FirstRun names no position there, so any position
// passes.
struct SessionCase {
  const char* name;
  const char* saved;  // the window keys in the file before the game starts
  std::vector<std::string> args;
  const char* after;  // the window keys in it once the window has closed
  friend std::ostream& operator<<(std::ostream& out, const SessionCase& c) { return out << c.name; }
};

class WindowSession : public RealWindow, public ::testing::WithParamInterface<SessionCase> {};

// The wait before the signal matters: SIGTERM arriving before SDL has set its handler would simply
// kill the process, and wait() would return 128 + 15 = 143 instead of 0. The saved file never
// contains HighScore, so finding that key proves the game wrote it.
TEST_P(WindowSession, IsRememberedWhenTheWindowCloses) {
  const SessionCase& c = GetParam();
  nlohmann::json saved = nlohmann::json::parse(c.saved);
  saved["Name"] = "Ada";  // the player's own key, which the window must leave alone
  home.write("prefs.json", saved.dump());
  GameProcess game(carom(c.args), env());
  ASSERT_TRUE(untilPlaying(home / "prefs.json", game)) << game.err();
  game.signal(SIGTERM);  // what the desktop sends at logout; SDL makes it the window's close
  ASSERT_EQ(game.wait(), 0) << game.err();
  nlohmann::json prefs = nlohmann::json::parse(std::ifstream(home / "prefs.json"));
  EXPECT_EQ(prefs["Name"], "Ada");
  EXPECT_EQ(prefs["HighScore"], 0);  // the game's own keys were saved on the way out too
  nlohmann::json after = nlohmann::json::parse(c.after);
  for (const auto& [key, value] : after.items()) EXPECT_EQ(prefs[key], value) << key;
}

constexpr const char* kSaved = R"({"WindowWidth":900,"WindowHeight":500,"WindowX":50,"WindowY":60,"Fullscreen":0})";

// In the last case the saved position lies outside the 1280x720 screen, so the window opens
// centred: (1280 - 900) / 2 = 190 and (720 - 500) / 2 = 110. It also has no Fullscreen key, which
// must come out as 0. A size on the command line replaces the saved size but not the position.
INSTANTIATE_TEST_SUITE_P(
    Sessions, WindowSession,
    ::testing::Values(SessionCase{"FirstRun", "{}", {}, R"({"WindowWidth":1280,"WindowHeight":720,"Fullscreen":0})"},
                      SessionCase{"OpensWhereItWasLeft", kSaved, {}, kSaved},
                      SessionCase{"ASizeAskedForWins",
                                  kSaved,
                                  {"--size", "700x400"},
                                  R"({"WindowWidth":700,"WindowHeight":400,"WindowX":50,"WindowY":60,"Fullscreen":0})"},
                      SessionCase{"FullscreenKeepsTheWindowToGoBackTo",
                                  R"({"WindowWidth":900,"WindowHeight":500,"WindowX":50,"WindowY":60,"Fullscreen":1})",
                                  {},
                                  R"({"WindowWidth":900,"WindowHeight":500,"WindowX":50,"WindowY":60,"Fullscreen":1})"},
                      SessionCase{"WindowedAskedFor",
                                  R"({"WindowWidth":900,"WindowHeight":500,"WindowX":50,"WindowY":60,"Fullscreen":1})",
                                  {"--windowed"},
                                  kSaved},
                      SessionCase{
                          "ItsScreenIsGone",
                          R"({"WindowWidth":900,"WindowHeight":500,"WindowX":3000,"WindowY":2000})",
                          {},
                          R"({"WindowWidth":900,"WindowHeight":500,"WindowX":190,"WindowY":110,"Fullscreen":0})"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
