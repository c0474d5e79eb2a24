/*
 * Pins down how a window's placement survives between runs. One half saves and loads it through a
 * JSON file that also holds other keys, giving a default wherever the stored values are missing or
 * senseless. The other half fits a wanted placement to a list of screen rectangles, passed in as
 * plain data, so no display is needed. Both halves compare whole WindowPlacement values, and the
 * printers at the top make a mismatch readable.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "TempDir.hpp"
#include "platform/sdl/DisplayFit.hpp"
#include "platform/sdl/WindowPrefs.hpp"

using platform::DisplayFit;
using platform::WindowPlacement;
using platform::WindowPrefs;

namespace {

// PrintTo below finds this by ordinary name lookup, not through the argument's namespace, which is
// std, so it has to be declared before PrintTo.
std::ostream& operator<<(std::ostream& out, const std::optional<int>& v) { return v ? out << *v : out << "-"; }

}  // namespace

namespace platform {
// GoogleTest finds PrintTo through the namespace of its argument, so it must live in platform. A
// placement without a position prints as "1280x720 at -,-".
void PrintTo(const WindowPlacement& p, std::ostream* out) {
  *out << p.width << "x" << p.height << " at " << p.x << "," << p.y << (p.fullscreen ? " fullscreen" : "");
}
}  // namespace platform

namespace {

const WindowPlacement kDefault{1280, 720, std::nullopt, std::nullopt, false};

// The stored width 999 must become 900 while the two foreign keys stay. The saved placement
// differs from kDefault in each field, so a value that load failed to read would show up as the
// default.
TEST(WindowPrefs, TheWindowIsSavedBesideTheGamesOwnKeys) {
  TempDir dir;
  dir.write("prefs.json", R"({"HighScore": 41, "Language": "fr", "WindowWidth": 999})");
  WindowPlacement closed{900, 500, -20, 35, true};
  ASSERT_TRUE(WindowPrefs::save(dir / "prefs.json", closed));
  EXPECT_EQ(WindowPrefs::load(dir / "prefs.json", kDefault), closed);
  auto saved = nlohmann::json::parse(std::ifstream(dir / "prefs.json"));
  EXPECT_EQ(saved, nlohmann::json::parse(R"({"HighScore": 41, "Language": "fr", "WindowWidth": 900,
      "WindowHeight": 500, "WindowX": -20, "WindowY": 35, "Fullscreen": 1})"));
}

// Loading must not create the file as a side effect.
TEST(WindowPrefs, AFirstRunOpensAsAskedAndWritesNothing) {
  TempDir dir;
  EXPECT_EQ(WindowPrefs::load(dir / "prefs.json", kDefault), kDefault);
  EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json"));
}

struct StoredCase {
  const char* name;
  const char* json;
  WindowPlacement expected;
  friend std::ostream& operator<<(std::ostream& out, const StoredCase& c) { return out << c.name; }
};

class StoredWindow : public ::testing::TestWithParam<StoredCase> {};

TEST_P(StoredWindow, OnlyWhatMakesSenseIsTaken) {
  TempDir dir;
  dir.write("prefs.json", GetParam().json);
  EXPECT_EQ(WindowPrefs::load(dir / "prefs.json", kDefault), GetParam().expected);
}

// Size and position each count only as a pair: a width without a height, or an X without a Y,
// leaves the default. 805240832 is 0x2FFF0000, SDL_WINDOWPOS_CENTERED, which is a request to SDL
// and no real coordinate.
INSTANTIATE_TEST_SUITE_P(
    Values, StoredWindow,
    ::testing::Values(StoredCase{"Everything",
                                 R"({"WindowWidth":800,"WindowHeight":600,"WindowX":5,"WindowY":6,"Fullscreen":0})",
                                 {800, 600, 5, 6, false}},
                      StoredCase{
                          "FullscreenOnly", R"({"Fullscreen":1})", {1280, 720, std::nullopt, std::nullopt, true}},
                      StoredCase{"WidthWithoutHeight", R"({"WindowWidth":800})", kDefault},
                      StoredCase{"TooSmallToPlay", R"({"WindowWidth":100,"WindowHeight":600})", kDefault},
                      StoredCase{"SizeAsText", R"({"WindowWidth":"800","WindowHeight":"600"})", kDefault},
                      StoredCase{"XWithoutY", R"({"WindowX":40})", kDefault},
                      StoredCase{"SdlsCentredMarker", R"({"WindowX":805240832,"WindowY":805240832})", kDefault},
                      StoredCase{"FullscreenNeitherNorNo", R"({"Fullscreen":2})", kDefault}),
    [](const auto& info) { return std::string(info.param.name); });

struct FitCase {
  const char* name;
  WindowPlacement wanted;
  std::vector<SDL_Rect> screens;
  WindowPlacement expected;
  friend std::ostream& operator<<(std::ostream& out, const FitCase& c) { return out << c.name; }
};

class ScreensNow : public ::testing::TestWithParam<FitCase> {};

TEST_P(ScreensNow, TakeTheRememberedWindowOnlyWhereItCanBeSeen) {
  const FitCase& c = GetParam();
  EXPECT_EQ(DisplayFit::fit(c.wanted, c.screens), c.expected);
}

// The second monitor starts at x 1920, exactly where the first one ends.
const SDL_Rect kLaptop{0, 0, 1920, 1050}, kRightMonitor{1920, 0, 2560, 1410};

// An oversized window shrinks per axis: 2400x1400 becomes 1920x1050, but 3000x900 only loses
// width. One that hangs over is pushed back in: 1500 + 800 passes 1920, so x becomes 1920 - 800 =
// 1120, and y goes from -30 to 0. A window wholly off the screens keeps its size and loses its
// position.
INSTANTIATE_TEST_SUITE_P(
    Desktops, ScreensNow,
    ::testing::Values(
        FitCase{"OnItsScreen", {800, 600, 100, 50, false}, {kLaptop}, {800, 600, 100, 50, false}},
        FitCase{"OnTheSecondMonitor",
                {1200, 800, 2400, 200, false},
                {kLaptop, kRightMonitor},
                {1200, 800, 2400, 200, false}},
        FitCase{"ThatMonitorIsGone", {1200, 800, 2400, 200, false}, {kLaptop}, {1200, 800, {}, {}, false}},
        FitCase{"LargerThanTheScreen", {2400, 1400, 0, 0, true}, {kLaptop}, {1920, 1050, 0, 0, true}},
        FitCase{"HangingOverTheEdge", {800, 600, 1500, -30, false}, {kLaptop}, {800, 600, 1120, 0, false}},
        FitCase{"CentredAndLarger", {3000, 900, {}, {}, false}, {kLaptop}, {1920, 900, {}, {}, false}},
        FitCase{"NoScreensKnown", {800, 600, -5000, 9000, false}, {}, {800, 600, -5000, 9000, false}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
