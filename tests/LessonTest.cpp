/*
 * Plays the table scene with scripted pointer input and reads back the lesson's objects, found by
 * their names, to hold what a new player sees. Tests that follow the drawn steps open a catalogue
 * whose level 1 carries a stroke, then move the game on by time or by frames. The preference
 * "LessonSeen" links the tests: the first press sets it, and a Campaign table loaded with it set
 * keeps the lesson hidden.
 */
#include <cmath>
#include <nlohmann/json.hpp>

#include "TableFixture.hpp"
#include "campaign/Lesson.hpp"
#include "platform/base/Trig.hpp"
#include "platform/replay/StateDump.hpp"

namespace {

using Lesson = TableFixture;
// Level 1 of this catalogue keeps a stroke up and to the right at a little over a third of a pull.
const std::string kStrokeLine = std::string(RealGame::kLayout) + ";0.7;0.4;0.5";

std::string catalogueWithStroke() {
  // The header fills the line before level 1, and each layout ends in a line feed because the
  // reader drops a last line without one.
  std::string levels = "header\n" + kStrokeLine + "\n";
  for (int i = 2; i <= 2400; ++i) levels += std::string(RealGame::kLayout) + "\n";
  return levels;
}

// A search from position 0 backwards can match only at the start, so this is a prefix test:
// "lessontext1" passes, "buttonhelp" does not.
bool isLessons(const std::string& path) { return path.rfind("lesson", 0) == 0; }

}  // namespace

TEST_F(Lesson, ANewPlayersFirstCampaignTableShowsTheThreeStepsInTurn) {
  open("Campaign", 1, 1, catalogueWithStroke());
  ASSERT_TRUE(object("lesson").activeInHierarchy());
  struct Case {
    float at;
    int text;
    bool hand;
  };
  // The times must rise, since the loop below only steps the clock forward. At 10 s the first text
  // is back, which shows that the steps repeat until a press.
  for (Case c : {Case{1.0f, 0, true}, Case{4.0f, 1, true}, Case{7.0f, 2, false}, Case{10.0f, 0, true}}) {
    while (game->time() < c.at) steps(1);
    for (int i = 0; i < 3; ++i) {
      platform::GameObject& text = object("lessontext" + std::to_string(i + 1));
      EXPECT_EQ(text.activeInHierarchy(), i == c.text) << c.at << " s, text " << i;
      EXPECT_EQ(text.findText()->text, campaign::Lesson::kTexts[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(object("lessonhand").activeInHierarchy(), c.hand) << c.at << " s";
    EXPECT_EQ(object("lessonring").activeInHierarchy(), c.text == 2) << c.at << " s";  // round the object balls
  }
  // Watching alone, even past a full round, does not mark the lesson as seen.
  EXPECT_FALSE(game->prefs().hasKey("LessonSeen"));
}

TEST_F(Lesson, ItsAimLineRunsAlongTheLevelsProvingStrokeAndNoRealControlMoves) {
  open("Campaign", 1, 1, catalogueWithStroke());
  platform::Vec3 slider = object("shooter").position();
  while (game->time() < 2.8) steps(1);  // the sweep onto the stroke's line is over
  const auto& pts = object("lessonline").line()->points();
  platform::Vec3 white = object("ballwhite").position();
  EXPECT_EQ(pts[0], white);
  // The x difference goes first, so the angle counts from the y axis: 0.7 points about 0.64 right
  // and 0.76 up for each unit of length.
  EXPECT_NEAR(platform::Trig::atan2(pts[1].x - white.x, pts[1].y - white.y), 0.7f, 1e-4);
  while (game->time() < 4.9) steps(1);  // the copy of the slider is pulled down
  // Only the copy may move. The real slider is compared exactly, and the hidden cue line and the
  // empty log show that no stroke was prepared.
  EXPECT_LT(object("lessonslider").position().y, slider.y - 0.3f);
  EXPECT_EQ(object("shooter").position(), slider);
  EXPECT_FALSE(cue().cueLineVisible);
  EXPECT_EQ(logCount("Trying to move"), 0);
}

TEST_F(Lesson, TheFirstPressEndsItForGoodAndPlaysAsIfItWereNeverThere) {
  // The same shot, aimed and stroked, with the lesson showing and without it: every frame's
  // state dump must be the same but for the lesson's own objects and its preference.
  auto play = [this](bool seenBefore) {
    open("Campaign", 1, 1, catalogueWithStroke());
    // The table is already loaded by now, so the preference needs a second load to keep the lesson
    // away.
    if (seenBefore) {
      game->prefs().setString("LessonSeen", "YES");
      game->loadScene("GameScene");
    }
    EXPECT_EQ(object("lesson").activeInHierarchy(), !seenBefore);
    std::vector<nlohmann::json> dumps;
    platform::Vec3 w = object("ballwhite").position();
    platform::Vec3 s = object("shooter").position();
    // Three frames press, drag and release to aim beside the white ball; three more press the
    // slider, pull it down 0.6 and let go, which plays the stroke.
    std::vector<platform::InputFrame> script = {
        pointer(w.x + 1, w.y + 0.2f, true, false, true),  pointer(w.x + 2, w.y + 0.5f, false, false, true),
        pointer(w.x + 2, w.y + 0.6f, false, true, false), pointer(s.x, s.y, true, false, true),
        pointer(s.x, s.y - 0.6f, false, false, true),     pointer(s.x, s.y - 0.6f, false, true, false)};
    for (const auto& input : script) {
      steps(1, input);
      EXPECT_FALSE(object("lesson").activeInHierarchy());
    }
    // These 400 frames must outlast the roll, or the count of "Balls are stopped" below is not 1.
    for (int i = 0; i < 400; ++i) {
      steps(1);
      nlohmann::json dump = platform::StateDump::of(*game);
      // A reference, so the erase below changes the dump itself and not a copy.
      auto& objects = dump["objects"];
      objects.erase(
          std::remove_if(objects.begin(), objects.end(), [](const nlohmann::json& o) { return isLessons(o["path"]); }),
          objects.end());
      dump["prefs"].erase("LessonSeen");
      dumps.push_back(dump);
    }
    EXPECT_EQ(game->prefs().getString("LessonSeen"), "YES");
    EXPECT_EQ(logCount("Balls are stopped"), 1);
    return dumps;
  };
  std::vector<nlohmann::json> with = play(false);
  std::vector<nlohmann::json> without = play(true);
  ASSERT_EQ(with.size(), without.size());
  // Stops at the first frame that differs, as later ones would mostly repeat the same difference.
  for (std::size_t i = 0; i < with.size(); ++i) ASSERT_EQ(with[i], without[i]) << "frame " << i;
}

TEST_F(Lesson, ItIsShownOnceInCampaignNeverByItselfInPracticeAndAgainFromTheQuestionMark) {
  open("Practice");
  EXPECT_FALSE(object("lesson").activeInHierarchy());
  // The preferences carry over from Practice, so the lesson showing now also proves that Practice
  // did not mark it as seen.
  game->prefs().setString("Mode", "Campaign");
  game->loadScene("GameScene");
  ASSERT_TRUE(object("lesson").activeInHierarchy());
  platform::Vec3 help = object("buttonhelp").position();
  steps(1, pointer(help.x, help.y, true, false, true));  // the first press ends it
  EXPECT_FALSE(object("lesson").activeInHierarchy());
  steps(1, pointer(help.x, help.y, false, true, false));  // and, on the "?", the click shows it again
  EXPECT_TRUE(object("lesson").activeInHierarchy());
  // Ends the second showing, so the load that follows tests the stored preference alone.
  click(0, 0);
  game->loadScene("GameScene");
  steps(5);
  EXPECT_FALSE(object("lesson").activeInHierarchy());
  EXPECT_EQ(game->prefs().getString("LessonSeen"), "YES");
}

TEST_F(Lesson, ItsWordsNeverHideABallWhereverTheLevelPutsThem) {
  struct Case {
    const char* where;
    const char* layout;  // white, red, yellow
  };
  const Case cases[] = {
      {"in the middle", RealGame::kLayout},
      {"under the top cushion", "0.78;1.65;1.4;1.11;0.6;1.05"},
      {"over the foot cushion", "-2.0;-3.3;1.0;-3.2;3.0;-3.0"},
      {"at both cushions, more at the top", "-2.0;2.1;1.0;1.9;3.0;-3.3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    // Only level 1 takes the layout under test; the other lines just fill the catalogue.
    std::string levels = "header\n" + std::string(c.layout) + ";0.7;0.4;0.5\n";
    for (int i = 2; i <= 2400; ++i) levels += std::string(RealGame::kLayout) + "\n";
    open("Campaign", 1, 1, levels);
    steps(2);
    ASSERT_TRUE(object("lesson").activeInHierarchy());
    platform::Bounds band = object("lessonband").sprite()->visibleBounds();
    for (const char* name : {"ballwhite", "ballred", "ballyellow"}) {
      platform::Bounds ball = object(name).sprite()->visibleBounds();
      // Compares heights only, as if the band ran across the whole table: with half heights of 0.2
      // and 0.5, the centres must be at least 0.7 apart, wherever the ball lies in x.
      bool apart = std::abs(ball.center.y - band.center.y) >= ball.extents.y + band.extents.y;
      EXPECT_TRUE(apart) << name << " at y " << ball.center.y << ", the band at " << band.center.y;
    }
    // The words go with their band.
    EXPECT_NEAR(object("lessontext1").position().y, band.center.y, band.extents.y);
  }
}
