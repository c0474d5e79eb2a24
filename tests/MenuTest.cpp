/*
 * Drives the real game through pointer and back-key input and checks what a player would notice:
 * stored preferences, sprites, the click sound, the scene shown and the request to quit, with the
 * log lines beside them. Each test begins with open, which builds a new game and empties the
 * recorded sounds, so the counts of ticks and log lines belong to that game alone. Time moves only
 * as a test runs frames of 0.02 s, so delays are checked by counting frames. The last tests
 * measure where things stand at several screen sizes.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.hpp"
#include "RealGame.hpp"
#include "platform/files/PrefsStore.hpp"
#include "scenes/SceneCatalog.hpp"

namespace {

/// The real game on its own assets, opened on one of its scenes with preferences of the test's
/// choosing. Every level of the stand-in catalogue has the same layout.
class Menu : public EngineFixture {
 protected:
  void open(const std::string& scene, const std::function<void(platform::PrefsStore&)>& setUp = {}, int width = 1280,
            int height = 720) {
    dir.write("levels.txt", RealGame::standInCatalogue());
    // The old game is destroyed before its successor is built on the same directory and audio.
    // Assigning over it would build the new one first and have both alive at once.
    game.reset();
    audio.clear();
    game = RealGame::start(dir, audio, 3);
    game->input().setScreenSize(width, height);
    // Preferences go in between the start of the game and the loading of the scene, so that they
    // are in place when the scene is built from them.
    if (setUp) setUp(game->prefs());
    game->loadScene(scene);
  }

  platform::GameObject& object(const std::string& name) {
    platform::GameObject* o = game->scene()->find(name);
    if (!o) ADD_FAILURE() << "no object " << name;
    return *o;
  }
  /// A press and, in the next frame, a release at the object's centre.
  void click(const std::string& name) {
    // The centre is read once, before the press, so both frames aim at the same point even if the
    // object moves. The click takes two frames, 0.04 s, which the timed quit tests count on.
    platform::Vec3 c = object(name).position();
    frames(1, 0.02, pointer(c.x, c.y, true, false, true));
    frames(1, 0.02, pointer(c.x, c.y, false, true, false));
  }
  void back() {
    platform::InputFrame f;
    // The key is down for this single frame; later frames do not carry it.
    f.back = true;
    frames(1, 0.02, f);
  }
  std::string sceneName() const { return game->scene()->name(); }
  std::string prefText(const char* key) const { return game->prefs().getString(key); }
  int prefInt(const char* key) const { return game->prefs().getInt(key); }
  // Counts the "tic" clips since open last cleared the audio, or since the test began its own
  // count from there.
  int ticks() const {
    return static_cast<int>(
        std::count_if(audio.events().begin(), audio.events().end(), [](const auto& e) { return e.clip == "tic"; }));
  }
  // Matches whole lines, not prefixes, so a line with anything added to it is not counted.
  int logCount(const std::string& line) const {
    const auto& l = game->log().captured();
    return static_cast<int>(std::count(l.begin(), l.end(), line));
  }
};

}  // namespace

TEST_F(Menu, AFirstRunStoresTheDefaultsBeforeAnythingElseAndShowsTheSoundOn) {
  open("StartScene");
  EXPECT_EQ(prefText("Sound"), "On");
  EXPECT_EQ(prefText("Mode"), "Campaign");
  EXPECT_EQ(prefInt("PlayLevel"), 1);
  EXPECT_EQ(prefInt("HighScore"), 0);
  EXPECT_EQ(prefInt("LastLevel"), 1);
  EXPECT_EQ(prefText("GameComplete"), "NO");
  EXPECT_EQ(object("soundon").sprite()->asset(), "soundon");
  const auto& objects = game->scene()->objects();
  // Takes the first object in scene order that has a behaviour at all; objects that are only
  // pictures or text may stand before it. "Initialize" has to lead, as the behaviours after it
  // rely on the stored defaults.
  auto firstActing =
      std::find_if(objects.begin(), objects.end(), [](const auto& o) { return !o->behaviours().empty(); });
  EXPECT_EQ((*firstActing)->name(), "Initialize");
}

TEST_F(Menu, TheMenuKeepsStoredValuesAndCapsTheLastLevel) {
  open("StartScene", [](platform::PrefsStore& p) {
    p.setString("Sound", "off");
    // Above the menu's cap, so it comes back as 400. The other two values are kept, even a "Sound"
    // that is not one of the toggle's own spellings.
    p.setInt("LastLevel", 900);
    p.setInt("PlayLevel", 12);
  });
  EXPECT_EQ(prefText("Sound"), "off");
  EXPECT_EQ(object("soundon").sprite()->asset(), "soundoff");
  EXPECT_EQ(prefInt("LastLevel"), 400);
  EXPECT_EQ(prefInt("PlayLevel"), 12);
}

TEST_F(Menu, EachButtonLogsThenClicksThenStoresThenLoadsItsScene) {
  struct Case {
    const char* button;
    const char* line;
    const char* modeBefore;
    const char* modeAfter;
    // "PlayLevel" after the click: the Campaign copies the 57 of "LastLevel" into it, while both
    // Practice buttons leave the 3 that was there.
    int playLevel;
    const char* scene;
  };
  const Case cases[] = {
      {"buttoncampaign", "Starting campaign...", "Practice", "Campaign", 57, "GameScene"},
      {"buttonpractice", "Starting practice...", "Campaign", "Practice", 3, "GameScene"},
      {"buttonstages", "Starting practice...", "Campaign", "Practice", 3, "LevelScene"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    open("StartScene", [&](platform::PrefsStore& p) {
      // The mode starts as the opposite of what the button stores, so a snapshot shows whether the
      // store has happened yet.
      p.setString("Mode", c.modeBefore);
      p.setInt("LastLevel", 57);
      p.setInt("PlayLevel", 3);
    });
    struct Seen {
      bool logged = false;
      std::string mode;
      int playLevel = 0;
    } atTic, atLoad;
    auto snapshot = [&](Seen& s) {
      s.logged = logCount(c.line) == 1;
      s.mode = prefText("Mode");
      s.playLevel = prefInt("PlayLevel");
    };
    // Both callbacks are set after open, so the loading of the menu itself is not recorded. They
    // hold references to locals of this pass, and the next open replaces the game that owns them.
    game->onSound = [&](std::string_view) { snapshot(atTic); };
    std::string loaded;
    game->onSceneLoaded = [&](std::string_view name) {
      loaded = name;
      snapshot(atLoad);
    };
    click(c.button);
    EXPECT_EQ(ticks(), 1);
    EXPECT_TRUE(atTic.logged);
    // The old mode at the tick and the new one at the load place the store between the two.
    EXPECT_EQ(atTic.mode, c.modeBefore);
    EXPECT_EQ(atLoad.mode, c.modeAfter);
    EXPECT_EQ(atLoad.playLevel, c.playLevel);
    EXPECT_EQ(loaded, c.scene);
    EXPECT_EQ(sceneName(), c.scene);
  }
  // The table built from what the button stored: the Campaign at the last level reached.
  open("StartScene", [](platform::PrefsStore& p) { p.setInt("LastLevel", 57); });
  click("buttoncampaign");
  EXPECT_EQ(object("TextLevel").findText()->text, "Paris - Level 57");
}

TEST_F(Menu, LeavingTheStageSelectWithoutAStageKeepsPractice) {
  open("StartScene");
  click("buttonstages");
  ASSERT_EQ(sceneName(), "LevelScene");
  // "Practice" was stored when the stages button was clicked, before any stage was chosen, and
  // going back does not undo it.
  back();
  EXPECT_EQ(sceneName(), "StartScene");
  EXPECT_EQ(prefText("Mode"), "Practice");
}

TEST_F(Menu, TheSoundToggleClicksOnceEachWayAndShowsTheSetting) {
  open("StartScene");
  // A tick is heard only while the sound is on. Turning it off has to click before the store and
  // turning it on after it, which gives one tick each way.
  click("soundon");
  EXPECT_EQ(prefText("Sound"), "Off");
  EXPECT_EQ(object("soundon").sprite()->asset(), "soundoff");
  EXPECT_EQ(ticks(), 1);  // heard before the change
  // The button stays armed: a release on it after a press elsewhere is another click.
  platform::Vec3 c = object("soundon").position();
  frames(1, 0.02, pointer(0, -4, true, false, true));
  frames(1, 0.02, pointer(c.x, c.y, false, true, false));
  EXPECT_EQ(prefText("Sound"), "On");
  EXPECT_EQ(object("soundon").sprite()->asset(), "soundon");
  EXPECT_EQ(ticks(), 2);  // heard after the change
  EXPECT_EQ(logCount("Toggling sound..."), 2);
  EXPECT_EQ(sceneName(), "StartScene");
}

TEST_F(Menu, ASoundSettingInAnyOtherSpellingIsOffAndAClickTurnsItOn) {
  open("StartScene", [](platform::PrefsStore& p) { p.setString("Sound", "off"); });
  EXPECT_EQ(object("soundon").sprite()->asset(), "soundoff");
  std::vector<std::string> soundAtTic;
  // Notes the setting at the moment of each sound. A single "On" at the end shows both that one
  // tick was played and that the store came before it.
  game->onSound = [&](std::string_view) { soundAtTic.push_back(prefText("Sound")); };
  click("soundon");
  EXPECT_EQ(prefText("Sound"), "On");
  EXPECT_EQ(object("soundon").sprite()->asset(), "soundon");
  EXPECT_EQ(soundAtTic, std::vector<std::string>{"On"});
}

TEST_F(Menu, TheMenuBallsDriftOnTheScreenAtTheirSpeedForever) {
  open("StartScene");
  frames(3000);  // a minute of bounces off the screen's edges and each other
  const auto& cam = game->scene()->camera();
  // Half the visible width at 16:9, the shape of open's default 1280 by 720: a world height of 10
  // would give 8.89. The limits are compared with plain coordinates, so they take the camera to be
  // centred on the origin.
  float halfW = cam.worldHeight * 16 / 9 / 2, halfH = cam.worldHeight / 2;
  int balls = 0;
  for (const auto& o : game->scene()->objects()) {
    if (o->name().rfind("menuball", 0) != 0) continue;
    ++balls;
    platform::Vec3 p = o->position();
    EXPECT_LT(std::abs(p.x), halfW) << o->name();
    EXPECT_LT(std::abs(p.y), halfH) << o->name();
    // Bounces may turn a ball but not slow it or speed it up: after 3000 frames the speed must
    // still be within 0.05 of 1.5.
    EXPECT_NEAR(o->rigidBody()->velocity().length(), 1.5f, 0.05f) << o->name();
    // A lower sorting order than the button's keeps the balls behind it when they drift across.
    EXPECT_LT(o->sprite()->sortingOrder, object("buttoncampaign").sprite()->sortingOrder);
  }
  // Without this the loop would also pass in a scene that has no balls.
  EXPECT_GE(balls, 3);
}

TEST_F(Menu, TheBackKeyQuitsTheMenuAtOnceWithoutAClick) {
  open("StartScene");
  // One frame is enough: unlike the quit button, the key has no wait, no tick and no log line.
  back();
  EXPECT_TRUE(game->quitRequested());
  EXPECT_EQ(ticks(), 0);
  EXPECT_EQ(logCount("Quitting application"), 0);
}

TEST_F(Menu, TheBackKeyAndTheBackButtonReturnToTheMenuFromTheOtherScreens) {
  for (const char* scene : {"LevelScene", "GameScene"}) {
    SCOPED_TRACE(scene);
    // The sound is set here because these scenes are opened directly, without passing through the
    // menu, and silence must come from the key and not from the setting.
    open(scene, [](platform::PrefsStore& p) { p.setString("Sound", "On"); });
    back();
    EXPECT_EQ(sceneName(), "StartScene");
    EXPECT_FALSE(game->quitRequested());
    EXPECT_EQ(ticks(), 0);

    // Opened again so that the button is tried on a fresh game, with no ticks or log lines left
    // from the key.
    open(scene, [](platform::PrefsStore& p) { p.setString("Sound", "On"); });
    click("buttonback");
    EXPECT_EQ(sceneName(), "StartScene");
    EXPECT_EQ(logCount("Going to Start Scene..."), 1);
    EXPECT_EQ(ticks(), 1);
  }
}

TEST_F(Menu, TheQuitButtonQuitsOneSecondAfterItsClick) {
  for (const char* scene : {"StartScene", "GameScene"}) {
    SCOPED_TRACE(scene);
    open(scene, [](platform::PrefsStore& p) { p.setString("Sound", "On"); });
    click("buttonquit");  // the click completes on the release, in the second frame
    EXPECT_EQ(logCount("Quitting application"), 1);
    EXPECT_EQ(ticks(), 1);
    // 49 frames of 0.02 s are 0.98 s after the release, just short of the wait; the next frame
    // makes it 1.00 s.
    frames(49);
    EXPECT_FALSE(game->quitRequested());
    frames(1);
    EXPECT_TRUE(game->quitRequested());
  }
}

TEST_F(Menu, TwoQuitClicksWithinTheSecondClickTwiceAndQuitWhenTheFirstWaitEnds) {
  open("StartScene");
  click("buttonquit");
  // These 23 frames and the two of the second click put its release 25 frames, 0.5 s, after the
  // first one.
  frames(23);
  click("buttonquit");  // half a second after the first
  EXPECT_EQ(ticks(), 2);
  EXPECT_EQ(logCount("Quitting application"), 2);
  // Now 25 + 24 = 49 frames have passed since the first release, and the next is the 50th. Had the
  // second click restarted the wait, the quit would come only at frame 75.
  frames(24);
  EXPECT_FALSE(game->quitRequested());
  frames(1);
  EXPECT_TRUE(game->quitRequested());
}

TEST_F(Menu, NothingOfTheMenusLeavesTheScreenFrom4To3To21To9) {
  struct Size {
    int w, h;
  };
  // The shapes run from 4:3 (1.33) through 16:10, 16:9 and 20:9 to 21:9 (2.33), the narrowest and
  // widest being the ones most likely to push something off the sides.
  const Size sizes[] = {{1024, 768}, {1280, 800}, {1280, 720}, {2400, 1080}, {2520, 1080}};
  for (const char* scene : {"StartScene", "LevelScene"})
    for (auto size : sizes) {
      SCOPED_TRACE(std::string(scene) + " " + std::to_string(size.w) + "x" + std::to_string(size.h));
      open(scene, {}, size.w, size.h);
      frames(1);
      const auto& cam = game->scene()->camera();
      // The width follows from the camera's height and the screen's shape: a height of 10 gives
      // 6.67 at 1024 by 768 and 11.67 at 2520 by 1080.
      float halfW = cam.worldHeight * static_cast<float>(size.w) / static_cast<float>(size.h) / 2;
      float halfH = cam.worldHeight / 2;
      for (const auto& o : game->scene()->objects()) {
        if (o->name() == "hall") continue;  // the backdrop covers the screen on purpose
        std::vector<platform::Bounds> parts;
        if (o->sprite()) parts.push_back(o->sprite()->visibleBounds());
        // A text is given no width, so sideways only its position is held to the screen; above and
        // below, half its height counts as well.
        if (o->text()) parts.push_back({o->position().xy(), {0, o->text()->height / 2}});
        for (const auto& b : parts) {
          EXPECT_GE(b.center.x - b.extents.x, cam.center.x - halfW) << o->name();
          EXPECT_LE(b.center.x + b.extents.x, cam.center.x + halfW) << o->name();
          EXPECT_GE(b.center.y - b.extents.y, cam.center.y - halfH) << o->name();
          EXPECT_LE(b.center.y + b.extents.y, cam.center.y + halfH) << o->name();
        }
      }
    }
}

TEST_F(Menu, TheTablesBackButtonAndLevelArrowHitAreasStayApartAtEveryAspect) {
  struct Size {
    int w, h;
  };
  for (auto size : {Size{1024, 768}, Size{1280, 800}, Size{1536, 900}, Size{1920, 1080}, Size{2520, 1080}}) {
    SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
    open(
        "GameScene", [](platform::PrefsStore& p) { p.setString("Mode", "Campaign"); }, size.w, size.h);
    frames(1);
    platform::Bounds back = object("buttonback").sprite()->visibleBounds();
    platform::Bounds arrow = object("arrow-left").sprite()->visibleBounds();
    // Both react to twice their picture's size: a tap between them must not hit both.
    bool apartInX = back.center.x + 2 * back.extents.x < arrow.center.x - 2 * arrow.extents.x;
    // Extents are half sizes, so an area of twice the picture reaches 2 * extents from the centre.
    // Rectangles overlap only when they do so on both axes, which is why a gap on either one is
    // enough.
    bool apartInY = back.center.y - 2 * back.extents.y > arrow.center.y + 2 * arrow.extents.y;
    EXPECT_TRUE(apartInX || apartInY);
    EXPECT_EQ(object("buttonquit").position().y, back.center.y);  // one row
  }
  // Where there is room beside the arrow, the corner buttons share the table's head-up row.
  open("GameScene", {}, 1920, 1080);
  // 1920 by 1080 is taken as a shape wide enough for the shared row; the narrower ones above only
  // have to keep the areas apart.
  EXPECT_FLOAT_EQ(object("buttonback").position().y, object("arrow-left").position().y);
}
