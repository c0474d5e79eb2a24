// The table screen's controls at every shape of screen: no visible control or label of the
// table lies where another control reacts to a press, everything shows on the screen, and the
// power slider at full pull stays on the screen and clear of everything else. Texts are measured
// with the game's own typeface, at their longest.

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "RealGame.hpp"
#include "TempDir.hpp"
#include "campaign/LevelCatalogue.hpp"
#include "menus/Stages.hpp"
#include "platform/files/Assets.hpp"
#include "platform/files/PrefsStore.hpp"
#include "platform/headless/RecordingAudio.hpp"
#include "platform/scene/Behaviour.hpp"
#include "platform/scene/Game.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/Sprite.hpp"
#include "platform/scene/Text.hpp"
#include "platform/sdl/FontLocator.hpp"
#include "scenes/SceneCatalog.hpp"
#include "table/CueBall.hpp"
#include "table/ShotOutcome.hpp"
#include "table/TableTuning.hpp"

namespace {

using platform::Bounds;
using platform::GameObject;
using platform::Vec2;
using table::TableTuning;

struct Screen {
  const char* shape;
  int width, height;
  double ratio = 0;            // device pixels per CSS pixel; 0 for a desktop screen
  platform::SafeArea inset{};  // in device pixels
};
const Screen kScreens[] = {{"4:3", 1024, 768},           {"16:10", 1280, 800},        {"16:9", 1920, 1080},
                           {"19.5:9", 2340, 1080},       {"21:9", 2520, 1080},        {"upright 3:4", 768, 1024},
                           {"upright 9:16", 1080, 1920}, {"upright 9:21", 1080, 2520}};

/// Phones held sideways, CSS size times pixel ratio; some with a notch and a home bar.
const Screen kPhones[] = {
    {"phone 2:1 800x360@3", 2400, 1080, 3},
    {"phone 915x412@2.625", 2402, 1082, 2.625},
    {"phone 21:9 960x411@3", 2880, 1233, 3},
    {"phone 19.5:9 844x390@3", 2532, 1170, 3},
    {"phone 2:1 720x360@2", 1440, 720, 2},
    {"phone 16:9 640x360@3", 1920, 1080, 3},
    {"phone 800x360@3, notch left", 2400, 1080, 3, {3 * 32.0, 0, 0, 3 * 21.0}},
    {"phone 915x412@2.625, notch right", 2402, 1082, 2.625, {0, 2.625 * 40, 0, 2.625 * 24}},
    {"phone 21:9 960x411@3, notch both", 2880, 1233, 3, {3 * 44.0, 3 * 44.0, 0, 3 * 21.0}},
};

// What a finger and an eye need on a phone, in CSS pixels.
constexpr float kZone = 48, kGap = 8, kIcon = 32, kText = 12, kFigure = 16, kTapOff = 20;

/// A rectangle by its edges; two overlap when their insides do (a shared edge is no overlap, as
/// every hit test of the game is strict).
struct Box {
  float left, right, bottom, top;
  static Box of(Bounds b) {
    return {b.center.x - b.extents.x, b.center.x + b.extents.x, b.center.y - b.extents.y, b.center.y + b.extents.y};
  }
  bool overlaps(const Box& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
  bool within(const Box& o) const { return left >= o.left && right <= o.right && bottom >= o.bottom && top <= o.top; }
};

std::ostream& operator<<(std::ostream& out, const Box& b) {
  return out << "[" << b.left << ", " << b.right << "] x [" << b.bottom << ", " << b.top << "]";
}

std::string toText(const Box& b) {
  std::ostringstream out;
  out << b;
  return out.str();
}

/// Who a piece on the screen belongs to: pressing a control's own pictures is meant to work it.
const std::map<std::string, std::string> kOwner = {{"shooter", "slider"},
                                                   {"shootertrack", "slider"},
                                                   {"spinselector", "spin"},
                                                   {"spinmarker", "spin"},
                                                   {"frenchtable", "table"},
                                                   {"frametop", "table"},
                                                   {"framebottom", "table"},
                                                   {"frameleft", "table"},
                                                   {"frameright", "table"},
                                                   {"ballwhite", "table"},
                                                   {"ballred", "table"},
                                                   {"ballyellow", "table"},
                                                   {"cue", "table"},
                                                   {"buttonback", "buttonback"},
                                                   {"buttonquit", "buttonquit"},
                                                   {"arrow-left", "arrow-left"},
                                                   {"arrow-right", "arrow-right"},
                                                   {"powerlabel", "slider"},
                                                   // The hint's strength, marked on the slider.
                                                   {"hintmark", "slider"},
                                                   // The hint's direction, dotted on the cloth.
                                                   {"hintdot", "table"},
                                                   // The replay's control, and its speed, which a
                                                   // tap changes.
                                                   {"buttonreplay", "shotreplay"},
                                                   {"replayslow", "shotreplay"},
                                                   {"replaynormal", "shotreplay"},
                                                   // The last shot's balls, replayed on the cloth.
                                                   {"replaywhite", "table"},
                                                   {"replayred", "table"},
                                                   {"replayyellow", "table"}};

/// The stage select's cards: a card's city and score are written on it, and a press on them opens
/// that card's stage.
std::map<std::string, std::string> stageCards() {
  std::map<std::string, std::string> owners;
  for (int k = 1; k <= menus::Stages::kCount; ++k) {
    owners["city" + std::to_string(k)] = menus::Stages::pictureName(k);
    owners[menus::Stages::textName(k)] = menus::Stages::pictureName(k);
  }
  return owners;
}
const std::map<std::string, std::string> kCardOwner = stageCards();

/// The control a piece of the screen belongs to; a piece listed nowhere is its own.
std::string ownerOf(const std::string& name) {
  for (const auto* owners : {&kOwner, &kCardOwner})
    if (auto owner = owners->find(name); owner != owners->end()) return owner->second;
  return name;
}

/// Measures texts as SDL_ttf draws them: the line's full box at the pixel size it is drawn at.
class TextMeasure {
 public:
  TextMeasure() {
    if (TTF_WasInit() == 0) TTF_Init();
  }
  ~TextMeasure() {
    for (auto& [size, font] : fonts_) TTF_CloseFont(font);
  }
  Vec2 size(const platform::Text& t, float pixelsPerUnit) {
    int px = static_cast<int>(std::lround(t.height * pixelsPerUnit));
    TTF_Font*& font = fonts_[px];
    if (!font) font = TTF_OpenFont(platform::FontLocator::dejaVuSansBold().string().c_str(), px);
    int w = 0, h = 0;
    if (!font || TTF_SizeUTF8(font, t.text.c_str(), &w, &h) != 0) ADD_FAILURE() << "cannot measure " << t.text;
    return {static_cast<float>(w) / pixelsPerUnit, static_cast<float>(h) / pixelsPerUnit};
  }

 private:
  std::map<int, TTF_Font*> fonts_;
};

struct Piece {
  std::string name, owner;
  Box box;
};

struct Zone {
  std::string owner;
  Box box;
  GameObject* control;
};

/// The stand-in levels, each with a proving stroke straight at the red ball for the hint to give.
std::string catalogueWithStrokes() {
  std::string levels = "header\n";
  for (int i = 1; i <= 2400; ++i) levels += std::string(RealGame::kLayout) + ";1.4219;0.4;0.5\n";
  return levels;
}

class TableLayout : public ::testing::Test {
 protected:
  void open(const Screen& screen, const std::string& mode, const char* scene = "GameScene") {
    dir.write("levels.txt", catalogueWithStrokes());
    game.reset();
    game = RealGame::start(dir, audio, 3);
    game->input().setScreenSize(screen.width, screen.height);
    game->input().setPixelRatio(screen.ratio);
    game->input().setSafeArea(screen.inset);
    screen_ = screen;
    game->prefs().setString("Mode", mode);
    // Both level arrows show on a level between the first and the highest unlocked.
    game->prefs().setInt("LastLevel", 5);
    game->prefs().setInt("PlayLevel", 3);
    game->loadScene(scene);
    game->runFrame(0.02, {});
    if (find("TextLevel")) widestTexts();
  }

  /// Every text at the longest it can be: the longest level label, six-figure scores.
  void widestTexts() {
    platform::GameObject* level = find("TextLevel");
    platform::Text probe = *level->text();
    float widest = 0;
    for (int stage = 1; stage <= campaign::LevelCatalogue::kStages; ++stage) {
      probe.text = *campaign::LevelCatalogue::label(stage * campaign::LevelCatalogue::kLevelsPerStage);
      float w = measure.size(probe, pixelsPerUnit()).x;
      if (w > widest) {
        widest = w;
        level->text()->text = probe.text;
      }
    }
    // Every level passed with four stars: 192000 points and 9600 stars.
    find("TextScore")->text()->text = "Score 192000";
    find("TextHighScore")->text()->text = "High Score 192000";
    find("TextStars")->text()->text = "9600";
  }

  void frame(Vec2 at, bool pressed, bool released) {
    platform::InputFrame f;
    f.pressed = pressed;
    f.released = released;
    f.held = pressed;
    f.position = game->scene()->camera().worldToScreen(at, game->input().screenWidth(), game->input().screenHeight());
    game->runFrame(0.02, f);
  }
  void tap(const char* name) {
    Vec2 at = find(name)->position().xy();
    frame(at, true, false);
    frame(at, false, true);
  }

  /// Everything the coach draws at once: in Campaign two of the hint's steps (the direction and
  /// the strength on the slider); then a gentle shot, and its replay playing.
  void useTheCoach(const std::string& mode) {
    if (mode == "Campaign") {
      tap("buttonhint");
      tap("buttonhint");
      ASSERT_TRUE(find("hintmark")->activeInHierarchy());
      // The mark and the lesson's copy of the slider stand on the slider wherever it is put.
      Bounds slider = find("shooter")->sprite()->visibleBounds();
      Vec2 mark = find("hintmark")->position().xy();
      EXPECT_EQ(mark.x, slider.center.x);
      EXPECT_LE(mark.y, slider.center.y + slider.extents.y);
      EXPECT_GE(mark.y, slider.center.y - 3 * slider.extents.y);
      // Its ticks just beside the slider's edges, as large as the slider is drawn.
      EXPECT_NEAR(find("hintmark")->sprite()->visibleBounds().extents.x / slider.extents.x, 1.5f, 0.01f);
      EXPECT_EQ(find("lessonslider")->position().x, slider.center.x);
      EXPECT_EQ(find("lessonslider")->localScale(), find("shooter")->localScale());
    }
    long long rated = table::ShotOutcome::of(*game).rated;
    table::CueBall::requestStroke(*game, 0.1f, 1.4219f);
    for (int i = 0; i < 3000 && table::ShotOutcome::of(*game).rated == rated; ++i) game->runFrame(0.02, {});
    game->runFrame(0.02, {});
    ASSERT_TRUE(find("buttonreplay")->activeInHierarchy());
    tap("buttonreplay");
    ASSERT_TRUE(find("replayslow")->activeInHierarchy());
    widestTexts();
  }

  /// A tap on the replay slows it down; it then offers its normal speed, the longer word.
  void slowTheReplay() {
    tap("buttonreplay");
    ASSERT_TRUE(find("replaynormal")->activeInHierarchy());
  }

  GameObject* find(const char* name) { return game->scene()->find(name); }
  float pixelsPerUnit() const {
    return static_cast<float>(game->input().screenHeight()) / game->scene()->camera().worldHeight;
  }
  Box screenBox() const {
    const auto& cam = game->scene()->camera();
    float halfH = cam.worldHeight / 2;
    float halfW =
        halfH * static_cast<float>(game->input().screenWidth()) / static_cast<float>(game->input().screenHeight());
    return {cam.center.x - halfW, cam.center.x + halfW, cam.center.y - halfH, cam.center.y + halfH};
  }

  /// Everything drawn on the table screen but the backdrop, with its owner.
  std::vector<Piece> pieces() {
    std::vector<Piece> out;
    for (const auto& o : game->scene()->objects()) {
      if (!o->activeInHierarchy() || o->name() == "hall" || o->name() == "Line") continue;
      // The menu's balls drift behind everything, over the whole screen, and take no press.
      if (o->name().rfind("menuball", 0) == 0) continue;
      // The first-run lesson is drawn over the table on purpose: a press on it goes to the table.
      if (o->path().rfind("lesson/", 0) == 0) continue;
      std::string who = ownerOf(o->name());
      if (o->sprite() && o->sprite()->enabled) out.push_back({o->name(), who, Box::of(o->sprite()->visibleBounds())});
      if (o->text() && o->text()->enabled && !o->text()->text.empty()) out.push_back({o->name(), who, textBox(*o)});
    }
    return out;
  }

  Box textBox(const GameObject& o) {
    const platform::Text& t = *o.text();
    Vec2 size = measure.size(t, pixelsPerUnit());
    Vec2 at = o.position().xy();
    float left = t.align == platform::Text::Align::Left    ? at.x
                 : t.align == platform::Text::Align::Right ? at.x - size.x
                                                           : at.x - size.x / 2;
    return {left, left + size.x, at.y - size.y / 2, at.y + size.y / 2};
  }

  /// Where each control takes a press, as the control itself declares it: every behaviour of the
  /// screen that takes presses is found, none is listed here.
  std::vector<Zone> zones() {
    std::vector<Zone> out;
    for (const auto& o : game->scene()->objects()) {
      if (!o->activeInHierarchy()) continue;
      for (const auto& b : o->behaviours())
        if (auto zone = b->pressZone()) out.push_back({ownerOf(o->name()), Box::of(*zone), drawnAt(*o, *zone)});
    }
    return out;
  }

  /// The picture a zone belongs to: its own object's, or, for a behaviour that watches a control
  /// it shows and hides, that of the child the zone is centred on.
  static GameObject* drawnAt(GameObject& o, Bounds zone) {
    if (o.sprite()) return &o;
    for (int i = 0; i < o.childCount(); ++i)
      if (o.child(i)->sprite() && o.child(i)->position().xy() == zone.center) return o.child(i);
    ADD_FAILURE() << o.name() << " takes presses around no picture";
    return &o;
  }

  /// The slider pulled to full strength: its top edge at the lower end of its travel.
  Box sliderAtFullPull() {
    GameObject* s = find("shooter");
    Bounds b = s->sprite()->visibleBounds();
    float lowest = b.center.y - b.extents.y;  // the pointer's height at strength 1
    return Box::of({{b.center.x, lowest - b.extents.y}, b.extents});
  }

  /// Everything wrong with the layout on the screen as it is now, one line each.
  std::vector<std::string> faults() {
    std::vector<std::string> out;
    auto say = [&](const std::string& what, const Box& a, const std::string& how, const Box& b) {
      std::ostringstream line;
      line << what << " " << a << " " << how << " " << b;
      out.push_back(line.str());
    };
    std::vector<Piece> all = pieces();
    for (const Zone& z : zones())
      for (const Piece& p : all)
        if (p.owner != z.owner && p.box.overlaps(z.box))
          say(p.name, p.box, "lies where a press works " + z.owner, z.box);
    Box screen = screenBox();
    for (const Piece& p : all)
      if (!p.box.within(screen)) say(p.name, p.box, "is not all on the screen", screen);
    if (!find("shooter")) return out;
    Box pulled = sliderAtFullPull();
    if (!pulled.within(screen)) say("the slider at full pull", pulled, "is not all on the screen", screen);
    for (const Piece& p : all)
      if (p.owner != "slider" && p.box.overlaps(pulled))
        say("the slider at full pull", pulled, "covers " + p.name, p.box);
    return out;
  }

  /// CSS pixels per world unit.
  float css() const { return pixelsPerUnit() / static_cast<float>(screen_.ratio > 0 ? screen_.ratio : 1); }
  /// The screen less what a notch or rounded corners cover.
  Box safeBox() const {
    Box b = screenBox();
    float k = pixelsPerUnit();
    return {b.left + static_cast<float>(screen_.inset.left) / k, b.right - static_cast<float>(screen_.inset.right) / k,
            b.bottom + static_cast<float>(screen_.inset.bottom) / k, b.top - static_cast<float>(screen_.inset.top) / k};
  }

  /// What a phone's player needs: zones a finger hits, 8 px apart, reached 20 px off the
  /// control's centre; icons and texts large enough to see; nothing under a notch or too near the
  /// edge.
  std::vector<std::string> phoneFaults() {
    std::vector<std::string> out;
    auto say = [&](const std::string& line) { out.push_back(line); };
    float px = 1 / css(), slack = 0.01f * px;
    Box screen = screenBox(), safe = safeBox();
    std::vector<Zone> all = zones();
    for (const Zone& z : all) {
      if (z.owner == "table") continue;
      Box on{std::max(z.box.left, screen.left), std::min(z.box.right, screen.right),
             std::max(z.box.bottom, screen.bottom), std::min(z.box.top, screen.top)};
      float w = (on.right - on.left) * css(), h = (on.top - on.bottom) * css();
      if (w < kZone - 0.01f || h < kZone - 0.01f)
        say(z.owner + "'s zone is " + std::to_string(w) + " x " + std::to_string(h) + " CSS px on the screen");
      GameObject* o = z.control;
      if (!o->sprite()) continue;
      Vec2 c = o->position().xy();
      for (Vec2 off : {Vec2{kTapOff, 0}, Vec2{-kTapOff, 0}, Vec2{0, kTapOff}, Vec2{0, -kTapOff}}) {
        Vec2 p = c + off * px;
        if (!(p.x > z.box.left && p.x < z.box.right && p.y > z.box.bottom && p.y < z.box.top))
          say("a tap 20 px off " + z.owner + "'s centre misses it");
      }
      Box drawn = Box::of(o->sprite()->visibleBounds());
      // The slider is a bar, not an icon: its zone is what a finger needs, and the readout beside it.
      bool icon = z.owner != "slider";
      if (icon &&
          ((drawn.right - drawn.left) * css() < kIcon - 0.01f || (drawn.top - drawn.bottom) * css() < kIcon - 0.01f))
        say(z.owner + " is drawn smaller than 32 px");
      Box clear{safe.left + kGap * px - slack, safe.right - kGap * px + slack, safe.bottom + kGap * px - slack,
                safe.top - kGap * px + slack};
      if (!drawn.within(clear)) say(z.owner + " is drawn under a notch or nearer than 8 px to the edge");
      for (const Zone& other : all) {
        if (&other == &z || other.owner == z.owner) continue;
        Box grown{z.box.left - kGap * px + slack, z.box.right + kGap * px - slack, z.box.bottom - kGap * px + slack,
                  z.box.top + kGap * px - slack};
        if (grown.overlaps(other.box) && &other > &z) say(z.owner + "'s zone is within 8 px of " + other.owner + "'s");
      }
    }
    for (const auto& o : game->scene()->objects()) {
      const platform::Text* t = o->text();
      if (!o->activeInHierarchy() || !t || !t->enabled || t->text.empty()) continue;
      bool figure = o->name() == "TextScore" || o->name() == "TextStars";
      float size = t->height * css();
      if (size < (figure ? kFigure : kText) - 0.01f) say(o->name() + " is " + std::to_string(size) + " CSS px high");
    }
    std::vector<Piece> drawn = pieces();
    for (const Piece& p : drawn)
      if (p.owner != "table" && !p.box.within(safe)) say(p.name + " lies under a notch or a rounded corner");
    // The HUD row's texts and pictures, each at its longest, clear of one another.
    const std::vector<std::string> row = {"TextLevel",  "TextScore",   "TextHighScore", "starsicon", "TextStars",
                                          "arrow-left", "arrow-right", "buttonback",    "buttonquit"};
    for (const Piece& a : drawn)
      for (const Piece& b : drawn)
        if (&a < &b && a.name != b.name && std::count(row.begin(), row.end(), a.name) &&
            std::count(row.begin(), row.end(), b.name) && a.box.overlaps(b.box))
          say(a.name + " " + toText(a.box) + " overlaps " + b.name + " " + toText(b.box));
    return out;
  }

  Screen screen_;
  TempDir dir;
  platform::RecordingAudio audio;
  std::unique_ptr<platform::Game> game;
  TextMeasure measure;
};

TEST_F(TableLayout, NoControlTakesAPressOnAnotherAndTheFullPullStaysClearAtEveryShapeOfScreen) {
  std::vector<Screen> screens(std::begin(kScreens), std::end(kScreens));
  screens.insert(screens.end(), std::begin(kPhones), std::end(kPhones));
  for (const Screen& screen : screens) {
    for (const char* mode : {"Campaign", "Practice"}) {
      SCOPED_TRACE(std::string(screen.shape) + ", " + mode);
      open(screen, mode);
      ASSERT_GE(zones().size(), 5u);  // slider, spin, corner buttons, table; arrows in Campaign
      for (const std::string& line : faults()) ADD_FAILURE() << line;
      SCOPED_TRACE("the coach's hint and replay showing");
      useTheCoach(mode);
      for (const std::string& line : faults()) ADD_FAILURE() << line;
      slowTheReplay();
      for (const std::string& line : faults()) ADD_FAILURE() << line;
    }
  }
}

}  // namespace

TEST_F(TableLayout, OnAPhoneEveryControlFitsAFingerAndEveryTextAnEye) {
  for (const Screen& screen : kPhones) {
    for (const char* mode : {"Campaign", "Practice"}) {
      SCOPED_TRACE(std::string(screen.shape) + ", " + mode);
      open(screen, mode);
      for (const std::string& line : phoneFaults()) ADD_FAILURE() << line;
      SCOPED_TRACE("the coach's hint and replay showing");
      useTheCoach(mode);
      for (const std::string& line : phoneFaults()) ADD_FAILURE() << line;
      slowTheReplay();
      for (const std::string& line : phoneFaults()) ADD_FAILURE() << line;
    }
  }
}

TEST_F(TableLayout, OnAPhoneTheMenusTogglesAndButtonsFitAFingerToo) {
  for (const Screen& screen : kPhones) {
    SCOPED_TRACE(screen.shape);
    open(screen, "Campaign", "StartScene");
    // The sound toggle and the aim aid's switch beside it, the three buttons, quit.
    ASSERT_GE(zones().size(), 6u);
    for (const std::string& line : faults()) ADD_FAILURE() << line;
    for (const std::string& line : phoneFaults()) ADD_FAILURE() << line;
  }
}

TEST_F(TableLayout, OnAPhoneEveryStageCardFitsAFingerAndItsWordsAnEye) {
  for (const Screen& screen : kPhones) {
    SCOPED_TRACE(screen.shape);
    open(screen, "Campaign", "LevelScene");
    // Every stage's score at its longest: a whole stage passed with four stars.
    for (int k = 1; k <= menus::Stages::kCount; ++k)
      find(menus::Stages::textName(k).c_str())->text()->text = "Score 8000";
    // The 24 cards and the back button.
    ASSERT_EQ(zones().size(), 25u);
    for (const std::string& line : faults()) ADD_FAILURE() << line;
    for (const std::string& line : phoneFaults()) ADD_FAILURE() << line;
    // A card's words stay on the card, where a press on them opens its stage.
    for (int k = 1; k <= menus::Stages::kCount; ++k) {
      Box card = Box::of(find(menus::Stages::pictureName(k).c_str())->sprite()->visibleBounds());
      for (const std::string& words : {"city" + std::to_string(k), menus::Stages::textName(k)}) {
        Box box = textBox(*find(words.c_str()));
        EXPECT_TRUE(box.within(card)) << words << " " << box << " leaves its card " << card;
      }
    }
  }
}

// When progress is not kept the player must be able to read why, on every screen of a phone: the
// longest notice, at the smallest text or larger, inside the safe area, over nothing it could hide.
TEST_F(TableLayout, OnAPhoneTheSaveNoticeReadsAndHidesNothing) {
  const std::string longest = "Progress not saved: carom is open in another tab";
  for (const Screen& screen : kPhones) {
    for (const char* scene : {"StartScene", "GameScene", "LevelScene"}) {
      SCOPED_TRACE(std::string(screen.shape) + ", " + scene);
      open(screen, "Campaign", scene);
      game->saveHealth().fail(platform::SaveHealth::Part::Lock, longest);
      game->runFrame(0.02, {});
      GameObject* notice = find("savenotice");
      ASSERT_TRUE(notice && notice->activeInHierarchy());
      for (const std::string& line : phoneFaults()) ADD_FAILURE() << line;
      Box box = textBox(*notice);
      for (const Piece& p : pieces())
        if (p.name != "savenotice" && p.owner != "table" && p.box.overlaps(box))
          ADD_FAILURE() << "the notice " << box << " lies over " << p.name << " " << p.box;
    }
  }
}
