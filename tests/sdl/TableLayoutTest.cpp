// The table screen's controls at every shape of screen: no visible control or label of the
// table lies where another control reacts to a press, everything shows on the screen, and the
// power slider at full pull stays on the screen and clear of everything else. Texts are measured
// with the game's own typeface, at their longest.

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "RealGame.hpp"
#include "TempDir.hpp"
#include "campaign/LevelCatalogue.hpp"
#include "platform/files/Assets.hpp"
#include "platform/files/PrefsStore.hpp"
#include "platform/headless/RecordingAudio.hpp"
#include "platform/scene/Game.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/Sprite.hpp"
#include "platform/scene/Text.hpp"
#include "platform/sdl/FontLocator.hpp"
#include "scenes/SceneCatalog.hpp"
#include "table/TableTuning.hpp"

namespace {

using platform::Bounds;
using platform::GameObject;
using platform::Vec2;
using table::TableTuning;

struct Screen {
  const char* shape;
  int width, height;
};
const Screen kScreens[] = {{"4:3", 1024, 768},           {"16:10", 1280, 800},        {"16:9", 1920, 1080},
                           {"19.5:9", 2340, 1080},       {"21:9", 2520, 1080},        {"upright 3:4", 768, 1024},
                           {"upright 9:16", 1080, 1920}, {"upright 9:21", 1080, 2520}};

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
                                                   {"arrow-right", "arrow-right"}};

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
};

class TableLayout : public ::testing::Test {
 protected:
  void open(const Screen& screen, const std::string& mode) {
    dir.write("levels.txt", RealGame::standInCatalogue());
    game.reset();
    game = RealGame::start(dir, audio, 3);
    game->input().setScreenSize(screen.width, screen.height);
    game->prefs().setString("Mode", mode);
    // Both level arrows show on a level between the first and the highest unlocked.
    game->prefs().setInt("LastLevel", 5);
    game->prefs().setInt("PlayLevel", 3);
    game->loadScene("GameScene");
    game->runFrame(0.02, {});
    widestTexts();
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
      // The first-run lesson is drawn over the table on purpose: a press on it goes to the table.
      if (o->path().rfind("lesson/", 0) == 0) continue;
      auto owner = kOwner.find(o->name());
      std::string who = owner == kOwner.end() ? o->name() : owner->second;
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

  /// Where each control takes a press, by its own rule.
  std::vector<Zone> zones() {
    std::vector<Zone> out;
    auto extents = [](GameObject* o) { return o->sprite()->visibleBounds().extents; };
    if (GameObject* s = find("shooter")) {
      Vec2 c = s->position().xy(), e = extents(s);
      out.push_back({"slider", {c.x - 3 * e.x, c.x + 3 * e.x, c.y - e.y, c.y + 2 * e.y}});
    }
    if (GameObject* s = find("spinselector")) {
      Vec2 c = s->position().xy(), e = extents(s);
      out.push_back({"spin", {c.x - 1.1f * e.x, c.x + 1.1f * e.x, c.y - e.y, c.y + e.y}});
    }
    for (const char* name : {"buttonback", "buttonquit", "arrow-left", "arrow-right"}) {
      GameObject* b = find(name);
      if (!b || !b->activeInHierarchy()) continue;
      out.push_back({name, Box::of({b->position().xy(), extents(b) * 2.0f})});
    }
    out.push_back({"table", {TableTuning::left(), TableTuning::right(), TableTuning::bottom(), TableTuning::top()}});
    return out;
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
    Box pulled = sliderAtFullPull();
    if (!pulled.within(screen)) say("the slider at full pull", pulled, "is not all on the screen", screen);
    for (const Piece& p : all)
      if (p.owner != "slider" && p.box.overlaps(pulled))
        say("the slider at full pull", pulled, "covers " + p.name, p.box);
    return out;
  }

  TempDir dir;
  platform::RecordingAudio audio;
  std::unique_ptr<platform::Game> game;
  TextMeasure measure;
};

TEST_F(TableLayout, NoControlTakesAPressOnAnotherAndTheFullPullStaysClearAtEveryShapeOfScreen) {
  for (const Screen& screen : kScreens) {
    for (const char* mode : {"Campaign", "Practice"}) {
      SCOPED_TRACE(std::string(screen.shape) + ", " + mode);
      open(screen, mode);
      ASSERT_GE(zones().size(), 5u);  // slider, spin, corner buttons, table; arrows in Campaign
      std::vector<std::string> wrong = faults();
      for (const std::string& line : wrong) ADD_FAILURE() << line;
    }
  }
}

}  // namespace
