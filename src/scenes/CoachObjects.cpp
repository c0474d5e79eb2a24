#include "scenes/CoachObjects.hpp"

#include <array>
#include <string>

#include "campaign/Campaign.hpp"
#include "campaign/HelpButton.hpp"
#include "campaign/Hint.hpp"
#include "campaign/HintButton.hpp"
#include "campaign/Lesson.hpp"
#include "campaign/ProgressPrefs.hpp"
#include "platform/files/PrefsStore.hpp"
#include "platform/scene/Game.hpp"
#include "platform/scene/LineDrawing.hpp"
#include "scenes/SceneKit.hpp"
#include "scenes/TablePlaces.hpp"
#include "table/CueBall.hpp"
#include "table/ShotReplay.hpp"
#include "table/TableNames.hpp"
#include "table/TableTuning.hpp"

namespace scenes {

using platform::GameObject;
using platform::Scene;
using platform::Vec2;
using table::TableNames;
using table::TableTuning;

namespace {

// The hint's dots reach across the whole cloth.
constexpr int kHintDots = 44;
// Over everything on the table but the spin overlay, which no lesson step opens.
constexpr int kLessonOrder = 44;

// The table's Campaign, which the scene has handed the cue ball already.
const campaign::Campaign* campaignOf(const CoachObjects::Table& t) {
  return dynamic_cast<const campaign::Campaign*>(t.cueBall->campaign());
}

campaign::Lesson& buildLesson(Scene& s, const CoachObjects::Table& t) {
  GameObject& root = s.createObject(TableNames::kLesson);
  Vec2 c = TableTuning::kCenter;
  // A phone's smallest text may be taller than the desktop's: the band grows around it.
  float textHeight = t.places->lessonTextHeight, grow = textHeight / 0.3f;
  float textY = TableTuning::top() - 0.55f * grow;
  // The band and its texts move together, to the cloth's foot when the balls stand under its top.
  GameObject& caption = s.createObject("lessoncaption", &root);
  caption.setPosition({c.x, textY, 0});
  GameObject& band = SceneKit::sprite(s, "lessonband", "fademask", {c.x, textY}, kLessonOrder, 1.0f, &caption);
  band.setLocalScale({0.45f, 0.06f * grow});  // 11.7 x 0.84 units of the dimming mask
  band.sprite()->detail = platform::Sprite::kFlat;
  std::array<GameObject*, 3> texts{};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    texts[i] = &SceneKit::text(s, "lessontext" + std::to_string(i + 1), campaign::Lesson::kTexts[i],
                               {c.x, textY - 0.12f * grow}, textHeight, &caption);
    texts[i]->findText()->sortingOrder = kLessonOrder + 1;
  }
  GameObject& line = s.createObject("lessonline", &root);
  platform::LineDrawing& drawing = line.addLine();
  // As the real aim line looks.
  drawing.material = {0.98f, 0.96f, 0.9f, 0.8f};
  drawing.setPointCount(2);
  drawing.startWidth = drawing.endWidth = 0.05f;
  drawing.capVertices = 10;
  drawing.sortingOrder = 2;
  // Drawn as the real cue is.
  GameObject& cue = SceneKit::sprite(s, "lessoncue", "cue", c, 3, 1.0f, &root);
  GameObject& sliderCopy =
      SceneKit::sprite(s, "lessonslider", "slider", t.slider->position().xy(), kLessonOrder, 1.0f, &root);
  sliderCopy.setLocalScale(t.slider->localScale());
  GameObject& hand = SceneKit::sprite(s, "lessonhand", "lessonhand", c, kLessonOrder + 2, 1.0f, &root);
  std::array<GameObject*, 2> rings{};
  for (GameObject*& ring : rings) ring = &SceneKit::sprite(s, "lessonring", "lessonring", c, kLessonOrder, 1.0f, &root);
  auto& lesson = root.addBehaviour<campaign::Lesson>(campaign::Lesson::Wiring{
      .BoundaryHolder = t.boundaryHolder,
      .cueBall = t.cueBall,
      .campaign = campaignOf(t),
      .ballRed = t.red,
      .ballYellow = t.yellow,
      .rings = rings,
      .slider = t.slider,
      .hand = &hand,
      .sliderCopy = &sliderCopy,
      .aimLine = &line,
      .cue = &cue,
      .texts = texts,
      .caption = &caption,
  });
  root.setActive(false);
  return lesson;
}

// Each ball's path in its own colour.
constexpr platform::Color kPathColours[3] = {
    {0.98f, 0.96f, 0.9f, 0.7f}, {0.95f, 0.4f, 0.35f, 0.8f}, {1.0f, 0.85f, 0.35f, 0.8f}};

platform::LineDrawing& line(Scene& s, const std::string& name, platform::Color color, float width, int order,
                            GameObject* parent = nullptr) {
  platform::LineDrawing& l = s.createObject(name, parent).addLine();
  l.material = color;
  l.setPointCount(2);
  l.startWidth = l.endWidth = width;
  l.capVertices = 8;
  l.sortingOrder = order;
  return l;
}

campaign::Hint& buildHint(Scene& s, const CoachObjects::Table& t) {
  // A faint thread under the dots, so the direction reads even where a dot hides under a ball.
  line(s, TableNames::kHintLine, {0.96f, 0.8f, 0.4f, 0.3f}, 0.02f, 2);
  GameObject& direction = *s.find(TableNames::kHintLine);
  for (int i = 0; i < kHintDots; ++i) SceneKit::sprite(s, "hintdot", "hintdot", {0, 0}, 2, 1.0f, &direction);
  // As much wider than the slider as it is on the desktop, whatever size the slider is drawn.
  GameObject& mark =
      SceneKit::sprite(s, TableNames::kHintMark, "hintmark", t.slider->position().xy(), 6, t.slider->localScale().x);
  // Each ball's path in its own colour, on the cloth under the balls.
  const platform::Color colours[3] = {
      {0.98f, 0.96f, 0.9f, 0.7f}, {0.95f, 0.4f, 0.35f, 0.8f}, {1.0f, 0.85f, 0.35f, 0.8f}};
  std::array<GameObject*, 3> paths{};
  for (std::size_t i = 0; i < paths.size(); ++i) {
    line(s, TableNames::kHintPaths[i], colours[i], 0.04f, 0);
    paths[i] = s.find(TableNames::kHintPaths[i]);
  }
  GameObject& control =
      SceneKit::sprite(s, TableNames::kButtonHint, "buttonhint", t.places->hint, 5, t.places->coachScale);
  auto& button = control.addBehaviour<campaign::HintButton>();
  auto& hint = control.addBehaviour<campaign::Hint>(campaign::Hint::Wiring{
      .cueBall = t.cueBall,
      .campaign = campaignOf(t),
      .ballRed = t.red,
      .ballYellow = t.yellow,
      .slider = t.slider,
      .line = &direction,
      .mark = &mark,
      .paths = paths,
      .table = t.build,
  });
  button.hint = &hint;
  return hint;
}

table::ShotReplay& buildReplay(Scene& s, const CoachObjects::Table& t) {
  GameObject& root = s.createObject("shotreplay");
  const TablePlaces& at = *t.places;
  // Practice gives no hints: the replay moves up into the hint's place, leaving no hole.
  bool campaign = s.game().prefs().getString(campaign::ProgressPrefs::kMode) == campaign::ProgressPrefs::kCampaign;
  Vec2 place = campaign ? at.replay : at.hint;
  GameObject& button = SceneKit::sprite(s, TableNames::kButtonReplay, "buttonreplay", place, 5, at.coachScale, &root);
  Vec2 labelAt{place.x, place.y - at.replayLabelDrop};
  GameObject& slow = SceneKit::text(s, "replayslow", "Slow", labelAt, at.replayLabelHeight, &root);
  GameObject& normal = SceneKit::text(s, "replaynormal", "Normal", labelAt, at.replayLabelHeight, &root);
  std::array<GameObject*, 3> balls = {&t.cueBall->gameObject(), t.red, t.yellow};
  std::array<GameObject*, 3> ghosts{};
  std::array<GameObject*, 3> paths{};
  for (std::size_t i = 0; i < 3; ++i) {
    // The same pictures as the balls they stand for, drawn where those would be.
    ghosts[i] = &SceneKit::sprite(s, TableNames::kReplayBalls[i], balls[i]->sprite()->asset(), {0, 0}, 1, 1.0f, &root);
    line(s, TableNames::kReplayPaths[i], kPathColours[i], 0.04f, 0, &root);
    paths[i] = root.findChild(TableNames::kReplayPaths[i]);
  }
  for (GameObject* o : {&slow, &normal, ghosts[0], ghosts[1], ghosts[2], paths[0], paths[1], paths[2]})
    o->setActive(false);
  return root.addBehaviour<table::ShotReplay>(table::ShotReplay::Wiring{
      .cueBall = t.cueBall,
      .balls = balls,
      .button = &button,
      .slowLabel = &slow,
      .normalLabel = &normal,
      .ghosts = ghosts,
      .paths = paths,
  });
}

}  // namespace

void CoachObjects::build(Scene& s, const Table& t) {
  campaign::Lesson& lesson = buildLesson(s, t);
  SceneKit::sprite(s, TableNames::kButtonHelp, "buttonhelp", t.places->help, 5, t.places->coachScale)
      .addBehaviour<campaign::HelpButton>()
      .lesson = &lesson;
  campaign::Hint& hint = buildHint(s, t);
  hint.replay = &buildReplay(s, t);
}

}  // namespace scenes
