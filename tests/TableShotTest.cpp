/*
 * Plays single shots on the real game table, headless, and checks when a shot counts as over, how
 * it is rated and what is left for the next one. A test opens a mode, requests a stroke and
 * advances physics steps, because the request is only carried out inside a step. Where the
 * contacts matter, they are handed to the cue ball's contact handler once the balls roll, and the
 * rating follows after they rest. Results are read from captured log lines, sound cues, HUD texts
 * and the game's ShotOutcome; opening a table starts a new game, so counts begin afresh.
 */
#include "TableFixture.hpp"
#include "platform/base/Numbers.hpp"
#include "table/ShotOutcome.hpp"
#include "table/TableTuning.hpp"

namespace {

using Shot = TableFixture;
constexpr float kRight = 1.5707964f;  // aim to the right: open cloth from the Practice places

std::string textOf(platform::Scene& s, const char* name) { return s.find("Canvas")->findChild(name)->findText()->text; }

}  // namespace

TEST_F(Shot, OneEvaluationInTheStepAfterTheFirstAllRestStep) {
  open("Practice");
  steps(5);
  stroke(kRight, 0.1f);
  std::vector<bool> rest;
  std::vector<int> rated;
  // Entry i of both lists is taken after step i + 1. The run goes on at least 100 steps past the
  // latest rest accepted below, so a second rating would show up in the last entry.
  for (int i = 0; i < 700; ++i) {
    steps(1);
    rest.push_back(shot().ballsStatic());
    rated.push_back(logCount("Balls are stopped"));
  }
  ASSERT_EQ(logCount("Balls started moving"), 1);
  EXPECT_TRUE(rest[0]);  // the stroke's own step still finds the balls at rest
  EXPECT_FALSE(rest[1]);
  // The search skips entry 0, which is already true before the stroke takes effect. If the balls
  // never rest again, the result is 700 and the next check ends the test before it is used as an
  // index.
  auto firstRest = std::find(rest.begin() + 1, rest.end(), true) - rest.begin();
  ASSERT_LT(firstRest, 600);  // at rest within 12 s
  EXPECT_EQ(rated[static_cast<std::size_t>(firstRest)], 0);
  EXPECT_EQ(rated[static_cast<std::size_t>(firstRest) + 1], 1);
  EXPECT_EQ(rated.back(), 1);
  EXPECT_EQ(cues(), (std::vector<std::string>{"cuehit", "nowin"}));
}

TEST_F(Shot, AStrokeTooWeakToMoveTheBallRatesNothing) {
  open("Practice");
  stroke(kRight, 0.0005f);  // force 0.01: under the rest speed after one advance
  steps(50);

  // This line is logged for the stroke itself, even though no ball gets past the rest speed, so it
  // can't be taken as proof of movement.
  EXPECT_EQ(logCount("Balls started moving"), 1);
  EXPECT_EQ(logCount("Balls are stopped"), 0);
  EXPECT_TRUE(shot().ballsStatic());
}

TEST_F(Shot, ATableEnteredMidShotDoesNotRateAShotNeverPlayed) {
  open("Campaign");
  stroke(kRight, 0.5f);
  steps(3);
  ASSERT_FALSE(shot().ballsStatic());
  // Loading the scene again keeps the same game, and with it the class-wide shot state and the
  // log; open() would replace the game and leave nothing to carry over.
  game->loadScene("GameScene");  // leave while the balls roll
  steps(20);
  EXPECT_EQ(logCount("Balls are stopped"), 0);
  EXPECT_FALSE(game->dataDir().exists("gamedata.bin"));
}

TEST_F(Shot, AStrokeAskedForJustBeforeLeavingTheTableIsNotPlayedOnTheNextOne) {
  open("Campaign");
  platform::Vec3 white = object("ballwhite").position();
  click(white.x + 2, white.y);  // an aim line, so the stroke would go along it
  ASSERT_TRUE(cue().cueLineVisible);
  // The slider let go and Back within frames too short for a physics step between them.
  platform::Vec3 slider = object("shooter").position();
  // Three frames of 0.005 s add up to 0.015 s, less than one 0.02 s physics step, so the stroke is
  // still only a request when the table is left.
  frames(1, 0.005, pointer(slider.x, slider.y, true, false, true));
  frames(1, 0.005, pointer(slider.x, slider.y - 0.5f, false, true, false));
  platform::InputFrame back;
  back.back = true;
  frames(1, 0.005, back);
  ASSERT_TRUE(shot().shootball);
  ASSERT_EQ(logCount("Balls started moving"), 0);
  game->loadScene("GameScene");  // the table opened again, as the Campaign button does
  steps(60);
  EXPECT_EQ(logCount("Balls started moving"), 0);
  EXPECT_EQ(object("ballwhite").position(), white);
  EXPECT_EQ(logCount("Balls are stopped"), 0);
  EXPECT_FALSE(game->dataDir().exists("gamedata.bin"));
}

TEST_F(Shot, ACampaignPressInsideTheTableHaltsTheShotAndRatesWhatWasMade) {
  open("Campaign");
  auto white = object("ballwhite").position();
  auto red = object("ballred").position();
  // The arguments are swapped from the usual atan2(y, x) because angle 0 points along +y. From
  // (-3.9, -1.5) to (2.1, -0.6) it is atan2(6.0, 0.9), about 1.42: almost straight right.
  float toRed = std::atan2(red.x - white.x, red.y - white.y);  // angles run from +y toward +x
  stroke(toRed, 0.6f);
  int step = 0;
  // Stops at the first ball indicator to light, or after 200 steps; in the latter case ballone is
  // still grey and the assertion below fails.
  while (object("balltwo").sprite()->asset() == "ballgrey" && object("ballone").sprite()->asset() == "ballgrey" &&
         step++ < 200)
    steps(1);
  ASSERT_EQ(object("ballone").sprite()->asset(), "ballred");
  steps(1, pointer(0, 0, true, false, true));   // halt
  steps(1, pointer(0, 0, false, true, false));  // the first step that finds them at rest
  EXPECT_EQ(logCount("Balls are stopped"), 0);
  steps(1);
  EXPECT_EQ(logCount("Balls are stopped"), 1);
  // Campaign puts the starting layout back with the rating, so these are the opening places and
  // not where the halt caught the balls.
  EXPECT_EQ(object("ballwhite").position(), (platform::Vec3{-3.9f, -1.5f, 0}));
  EXPECT_EQ(object("ballred").position(), (platform::Vec3{2.1f, -0.6f, 0}));
  EXPECT_EQ(object("ballone").sprite()->asset(), "ballred");  // the contact still shows
}

TEST_F(Shot, APracticePressInsideTheTableDoesNotHaltTheBalls) {
  open("Practice");
  stroke(kRight, 0.5f);
  steps(5);
  steps(1, pointer(0, 0, true, false, true));
  EXPECT_FALSE(shot().ballsStatic());
  EXPECT_GT(object("ballwhite").rigidBody()->velocity().length(), 1.0f);
}

namespace {
// One row of the scoring table: the cue ball's contacts in order, and what the rating, the sound
// and the indicators must show for them.
struct Scoring {
  const char* what;
  std::vector<const char*> contacts;
  int points;
  int stars;
  const char* clip;
  std::vector<std::string> lit;  // indicators not idle after the shot
};
}  // namespace

TEST_F(Shot, ContactSequencesRateAsTheScoringTableSays) {
  const char* C = "frenchtable";
  const char* R = "ballred";
  const char* Y = "ballyellow";
  // Only cushions touched before the second of the two object balls count. Cushion, red, cushion,
  // yellow has two, for 30 points and 2 stars; red, yellow and then three cushions has none, for
  // 10 points and no star. Each star lights one more star indicator, from starytwo up.
  std::vector<Scoring> cases{
      {"cushion red cushion yellow", {C, R, C, Y}, 30, 2, "bonuswin", {"ballone", "balltwo", "starytwo", "starythree"}},
      {"red yellow then cushions", {R, Y, C, C, C}, 10, 0, "simplewin", {"ballone", "balltwo"}},
      {"five cushions then both",
       {C, C, C, C, C, R, Y},
       80,
       4,
       "extrabonuswin",
       {"ballone", "balltwo", "starytwo", "starythree", "staryfour", "staryfive"}},
      {"red only", {R, C, R, R}, 0, 0, "nowin", {"ballone"}},
      {"yellow only", {Y}, 0, 0, "nowin", {"balltwo"}},
      {"nothing", {}, 0, 0, "nowin", {}},
      {"red twice yellow once", {R, R, Y}, 10, 0, "simplewin", {"ballone", "balltwo"}},
      {"one cushion", {C, Y, R}, 20, 1, "bonuswin", {"ballone", "balltwo", "starytwo"}},
      {"three cushions",
       {C, C, R, C, Y},
       40,
       3,
       "bonuswin",
       {"ballone", "balltwo", "starytwo", "starythree", "staryfour"}},
  };
  for (const auto& c : cases) {
    open("Practice");
    stroke(kRight, 0.1f);
    // The balls must be rolling before the contacts arrive, so that they belong to this stroke's
    // shot. The contact count checked below also proves that the soft stroke touched nothing by
    // itself.
    steps(3);
    for (const char* other : c.contacts) cueBall().onContactBegin({&object(other), {}});
    ASSERT_GT(untilRated(), 0) << c.what;
    EXPECT_EQ(textOf(scene(), "TextScore"), "Score " + std::to_string(c.points)) << c.what;
    EXPECT_EQ(textOf(scene(), "TextStars"), std::to_string(c.stars)) << c.what;
    EXPECT_EQ(cues().back(), c.clip) << c.what;
    // Repeated hits sound each time: red, cushion, red, red needs three, though the red indicator
    // lights just once.
    auto ballHits = std::count_if(c.contacts.begin(), c.contacts.end(), [&](const char* o) { return o != C; });
    EXPECT_EQ(std::count(audio.events().begin(), audio.events().end(), platform::RecordingAudio::Event{"ballhit", 1}),
              ballHits)
        << c.what;
    for (const char* name : {"ballone", "balltwo", "starytwo", "starythree", "staryfour", "staryfive"}) {
      bool lit = std::find(c.lit.begin(), c.lit.end(), name) != c.lit.end();
      const std::string& asset = object(name).sprite()->asset();
      // The rfind from position 0 is a prefix test: any asset whose name begins with "starx" is an
      // unlit star.
      bool idle = asset == "ballgrey" || asset.rfind("starx", 0) == 0;
      EXPECT_EQ(!idle, lit) << c.what << ": " << name << " shows " << asset;
    }
    EXPECT_EQ(logCount("Hit the wall"), std::count(c.contacts.begin(), c.contacts.end(), C)) << c.what;
    const table::ShotOutcome& outcome = table::ShotOutcome::of(*game);
    EXPECT_EQ(outcome.rating.points, c.points) << c.what;
    EXPECT_EQ(outcome.rating.stars, c.stars) << c.what;
    EXPECT_EQ(outcome.shot.contactCount(), static_cast<int>(c.contacts.size())) << c.what;
    EXPECT_FLOAT_EQ(outcome.shot.stroke.angle, kRight) << c.what;
  }
}

TEST_F(Shot, PracticeTotalsRunOnAndKeepTheHighScore) {
  open("Practice");
  game->prefs().setInt("HighScore", 90);
  std::vector<std::vector<const char*>> shots{
      {"frenchtable", "ballred", "ballyellow"},
      {},
      {"frenchtable", "frenchtable", "frenchtable", "frenchtable", "ballred", "ballyellow"}};
  // The table isn't reopened between shots, so totals add up: 20 + 0 + 80 points make 100, which
  // passes the stored 90, and 1 + 0 + 4 stars make 5.
  for (const auto& contacts : shots) {
    stroke(kRight, 0.05f);
    steps(3);
    for (const char* other : contacts) cueBall().onContactBegin({&object(other), {}});
    ASSERT_GT(untilRated(), 0);
  }
  EXPECT_EQ(cueBall().runningScore(), 100);
  EXPECT_EQ(cueBall().runningStars(), 5);
  EXPECT_EQ(textOf(scene(), "TextScore"), "Score 100");
  EXPECT_EQ(textOf(scene(), "TextStars"), "5");
  EXPECT_EQ(game->prefs().getInt("HighScore"), 100);
  EXPECT_EQ(textOf(scene(), "TextHighScore"), "High Score 100");
  EXPECT_EQ(textOf(scene(), "TextLevel"), "Challenge");
}

TEST_F(Shot, AShotBeyondItsRoomForContactsKeepsAndRatesEveryOne) {
  open("Practice");
  // Ten more cushions than kRoom, then one between red and yellow, which still counts because the
  // carom isn't complete: cushions + 1 before it, cushions + 3 contacts in all.
  const int cushions = static_cast<int>(table::Shot::kRoom) + 10;
  std::vector<const char*> contacts(static_cast<std::size_t>(cushions), "frenchtable");
  contacts.push_back("ballred");
  contacts.push_back("frenchtable");
  contacts.push_back("ballyellow");
  playShot(contacts);
  // Held by reference, so after the second playShot the same name shows the second shot's outcome.
  const table::ShotOutcome& outcome = table::ShotOutcome::of(*game);
  EXPECT_EQ(outcome.shot.contactCount(), cushions + 3);
  EXPECT_EQ(outcome.shot.cushionsBeforeCarom, cushions + 1);
  EXPECT_EQ(outcome.rating.points, 80);
  EXPECT_EQ(outcome.rating.stars, 4);
  EXPECT_EQ(outcome.shot, cueBall().currentShot());
  EXPECT_EQ(logCount("Hit the wall"), cushions + 1);
  // The next stroke starts a shot of its own: nothing of the long one is left in it.
  playShot({"ballyellow", "ballred"});
  EXPECT_EQ(outcome.shot.contacts, (std::vector<table::Touch>{table::Touch::Yellow, table::Touch::Red}));
  EXPECT_EQ(outcome.shot.cushionsBeforeCarom, 0);
  EXPECT_EQ(outcome.rating.points, 10);
  // The long shot's 80 and this one's 10.
  EXPECT_EQ(cueBall().runningScore(), 90);
}

TEST_F(Shot, TheRedBallSoundsOnceWhenItMeetsTheYellow) {
  open("Practice");
  // The handler is called directly with the balls at rest, so the cue list holds only what the red
  // ball itself plays: a sound for the yellow, none for the cushion.
  object("ballred").behaviour<table::RedBall>()->onContactBegin({&object("ballyellow"), {}});
  object("ballred").behaviour<table::RedBall>()->onContactBegin({&object("frenchtable"), {}});
  EXPECT_EQ(cues(), (std::vector<std::string>{"ballhit"}));
}

TEST_F(Shot, BallsThatMoveForASingleStepAreRatedOnce) {
  open("Practice");
  // Just over the rest speed after the stroke's advance, and under it once one step of the cloth
  // has slowed it.
  using table::TableTuning;
  // Half a step's rolling loss above 0.04: one step of resistance takes off a whole step's loss
  // and leaves the speed the same half below it.
  float launch = 0.04f + 0.5f * TableTuning::kRollingResistance * 0.02f;
  // Solves the stroke for its strength: force times the 0.02 s step over mass gives the speed,
  // which damping divides by 1 + kBallDamping * 0.02, so both are multiplied back in here.
  float strength = launch * TableTuning::kBallMass * (1 + TableTuning::kBallDamping * 0.02f) /
                   (TableTuning::kMaxForce * 0.02f * TableTuning::kStrokeScale);
  stroke(kRight, strength);
  steps(30);
  EXPECT_EQ(logCount("Balls are stopped"), 1);
  EXPECT_EQ(cues(), (std::vector<std::string>{"cuehit", "nowin"}));
}
