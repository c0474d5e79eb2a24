/*
 * Fixes the order and timing the engine promises to behaviours: physics steps first, then frame
 * callbacks, then sequences that are due, and a requested scene change last. Small behaviours
 * write each call into a journal, and the tests compare that journal with the expected order after
 * running frames of a chosen length. Loading a scene already runs onCreate, so most tests clear
 * the journal before the part they measure. The later tests cover object lookup, transforms,
 * sprite bounds, fades and state shared across scenes.
 */
#include <utility>
#include <vector>

#include "EngineFixture.hpp"
#include "platform/scene/Behaviour.hpp"
#include "platform/scene/Sequence.hpp"

using platform::Behaviour;
using platform::GameObject;
using platform::Scene;

namespace {

/// Writes every callback it gets into a shared journal.
class Probe : public Behaviour {
 public:
  Probe(std::vector<std::string>& journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
  void onCreate() override { journal_.push_back(tag_ + ".create"); }
  void onFrame() override { journal_.push_back(tag_ + ".frame"); }
  void onPhysicsStep() override { journal_.push_back(tag_ + ".step"); }
  void onContactBegin(const platform::Contact& c) override { journal_.push_back(tag_ + ".contact:" + c.other->name()); }

 private:
  // The journal is a local of the test and is gone before the fixture's game, which is fine as
  // long as only callbacks write to it and the destructor does not.
  std::vector<std::string>& journal_;
  std::string tag_;
};

// The reference is kept in the coroutine frame, so the journal must outlive the wait. The part
// before co_await runs inside startSequence, which is why "seq.start" appears without a frame.
platform::Sequence waitThenNote(std::vector<std::string>& journal, float seconds) {
  journal.push_back("seq.start");
  co_await platform::wait{seconds};
  journal.push_back("seq.resumed");
}

/// Marks a flag when the coroutine frame holding it is destroyed.
struct Guard {
  bool* gone;
  ~Guard() { *gone = true; }
};

platform::Sequence guarded(bool* gone, bool* finished) {
  // Lives in the coroutine frame, so destroying the suspended sequence runs its destructor
  // although the line after the wait is never reached.
  Guard g{gone};
  co_await platform::wait{10.0f};
  *finished = true;
}

}  // namespace

using EngineLoop = EngineFixture;

TEST_F(EngineLoop, CallbacksRunInLoopOrderWithinAFrameAndAStep) {
  std::vector<std::string> j;
  load([&](Scene& s) {
    s.createObject("a").addBehaviour<Probe>(j, "a");
    s.createObject("b").addBehaviour<Probe>(j, "b");
  });
  EXPECT_EQ(j, (std::vector<std::string>{"a.create", "b.create"}));
  j.clear();
  game->scene()->startSequence(waitThenNote(j, 0.03f));
  // Starting the sequence has already noted "seq.start", so the journal is cleared a second time.
  j.clear();
  frames(1, 0.04);  // two physics steps, then the frames, then the due sequence
  EXPECT_EQ(j, (std::vector<std::string>{"a.step", "b.step", "a.step", "b.step", "a.frame", "b.frame", "seq.resumed"}));
}

TEST_F(EngineLoop, StepsFollowGameTimeWithACappedBacklog) {
  std::vector<std::string> j;
  load([&](Scene& s) { s.createObject("a").addBehaviour<Probe>(j, "a"); });
  j.clear();
  frames(3, 1.0 / 60.0);  // 0.05 s: two steps, the rest carried
  EXPECT_EQ(std::count(j.begin(), j.end(), "a.step"), 2);
  frames(3, 1.0 / 60.0);  // 0.1 s in all: five steps
  EXPECT_EQ(std::count(j.begin(), j.end(), "a.step"), 5);
  j.clear();
  // Five seconds would hold 250 steps of 0.02 s; the cap drops the rest of the backlog instead of
  // catching up.
  frames(1, 5.0);  // a stall runs at most a third of a second of steps
  EXPECT_EQ(std::count(j.begin(), j.end(), "a.step"), 17);
}

TEST_F(EngineLoop, InactiveObjectsAreSkippedAndCreatedWhenFirstActive) {
  std::vector<std::string> j;
  GameObject* parent = nullptr;
  load([&](Scene& s) {
    parent = &s.createObject("parent");
    parent->setActive(false);
    // The child itself is active; it is held back by its parent alone, and its onCreate waits with
    // it.
    s.createObject("child", parent).addBehaviour<Probe>(j, "c");
  });
  frames(2);
  EXPECT_TRUE(j.empty());
  parent->setActive(true);
  frames(1);
  EXPECT_EQ(j, (std::vector<std::string>{"c.create", "c.step", "c.frame"}));
}

TEST_F(EngineLoop, SequencesResumeAfterTheirWaitInGameTime) {
  std::vector<std::string> j;
  load([](Scene&) {});
  game->scene()->startSequence(waitThenNote(j, 3.0f));
  EXPECT_EQ(j, (std::vector<std::string>{"seq.start"}));
  // 179 frames are 2.983 s, still short of the wait. The next one reaches 3 s but for rounding in
  // the sum, and the sequence must resume on that very frame.
  frames(179, 1.0 / 60.0);
  EXPECT_EQ(j.size(), 1u);
  frames(1, 1.0 / 60.0);  // exactly 3 s of game time
  EXPECT_EQ(j.back(), "seq.resumed");
}

namespace {
/// Asks for another scene from its frame callback.
class Loader : public Behaviour {
 public:
  explicit Loader(std::vector<std::string>& j) : j_(j) {}
  void onFrame() override {
    j_.push_back("loader.frame");
    // Only asks for the change: the running scene, this behaviour included, stays alive until the
    // frame is over.
    game().loadScene("Next");
  }

 private:
  std::vector<std::string>& j_;
};
}  // namespace

TEST_F(EngineLoop, SceneLoadReplacesEverythingAtTheEndOfTheFrame) {
  std::vector<std::string> j;
  bool gone = false, finished = false;
  game->registerScene("Next", [&](Scene& s) { s.createObject("n").addBehaviour<Probe>(j, "n"); });
  load([&](Scene& s) {
    s.createObject("loader").addBehaviour<Loader>(j);
    s.createObject("after").addBehaviour<Probe>(j, "after");
  });
  // Waits 10 s, so it is still suspended when the scene goes. Its guard then shows that the scene
  // destroyed the frame instead of resuming or leaking it.
  game->scene()->startSequence(guarded(&gone, &finished));
  j.clear();
  frames(1);
  // The rest of the old frame still runs; the new scene is created before its first step.
  EXPECT_EQ(j, (std::vector<std::string>{"after.step", "loader.frame", "after.frame", "n.create"}));
  // The scene is fetched from the game again, since pointers into the old one are no longer valid.
  EXPECT_EQ(game->scene()->name(), "Next");
  EXPECT_EQ(game->scene()->find("loader"), nullptr);
  EXPECT_TRUE(gone);
  EXPECT_FALSE(finished);
  j.clear();
  frames(1);
  EXPECT_EQ(j, (std::vector<std::string>{"n.step", "n.frame"}));
}

namespace {
/// On its first step, adds an object with a probe and switches off the object after it.
class Spawner : public Behaviour {
 public:
  explicit Spawner(std::vector<std::string>& j) : j_(j) {}
  void onPhysicsStep() override {
    j_.push_back("a.step");
    // exchange returns the old value, so the first step passes with false and later steps stop
    // here; otherwise each step would add another object.
    if (std::exchange(spawned_, true)) return;
    scene().createObject("new").addBehaviour<Probe>(j_, "new");
    scene().find("b")->setActive(false);
  }
  void onFrame() override { j_.push_back("a.frame"); }

 private:
  std::vector<std::string>& j_;
  bool spawned_ = false;
};
}  // namespace

TEST_F(EngineLoop, WhatACallbackChangesCountsFromTheNextBehaviourCalled) {
  std::vector<std::string> j;
  load([&](Scene& s) {
    s.createObject("a").addBehaviour<Spawner>(j);
    s.createObject("b").addBehaviour<Probe>(j, "b");
  });
  j.clear();
  frames(1);
  // "b", switched off before its turn, misses the step; "new" joins with its onCreate before its
  // first callback, after the step pass it was made in.
  EXPECT_EQ(j, (std::vector<std::string>{"a.step", "new.create", "a.frame", "new.frame"}));
  j.clear();
  frames(1);
  // From the second frame the new object takes part in the step pass as well, while "b" stays off.
  EXPECT_EQ(j, (std::vector<std::string>{"a.step", "new.step", "a.frame", "new.frame"}));
}

TEST_F(EngineLoop, ObjectsAreFoundByNameAndPathAndCarryTheirChildren) {
  Scene& s = load([](Scene& s) {
    auto& canvas = s.createObject("Canvas");
    canvas.setPosition({1, 2, 0});
    auto& label = s.createObject("TextLevel", &canvas);
    label.setLocalPosition({0.5f, 0, 0});
    s.createObject("inner", &label).addText("Challenge");
  });
  GameObject* label = s.find("Canvas/TextLevel");
  ASSERT_NE(label, nullptr);
  // A bare name finds an object below the top level too, the same one as its full path.
  EXPECT_EQ(s.find("TextLevel"), label);
  EXPECT_EQ(s.find("Canvas")->child(0), label);
  EXPECT_EQ(s.find("Canvas")->child(1), nullptr);
  EXPECT_EQ(label->path(), "Canvas/TextLevel");
  // The text sits on the child "inner", so findText looks below the object it is called on.
  EXPECT_EQ(label->findText()->text, "Challenge");
  EXPECT_EQ(label->position(), (platform::Vec3{1.5f, 2, 0}));
  // A quarter turn of the parent swings the child's offset from (0.5, 0) to (0, 0.5), so it moves
  // from (1.5, 2) to (1, 2.5).
  s.find("Canvas")->setRotation({0, 0, 90});
  EXPECT_NEAR(label->position().x, 1.0f, 1e-6);
  EXPECT_NEAR(label->position().y, 2.5f, 1e-6);
  EXPECT_EQ(s.find("nothing"), nullptr);
}

TEST_F(EngineLoop, SpriteBoundsFollowSizeScaleAndRotation) {
  Scene& s = load([](Scene& s) { s.createObject("bar").addSprite("bar200x20"); });
  GameObject& bar = *s.find("bar");
  auto b = bar.sprite()->visibleBounds();
  // Extents are half sizes at 100 pixels to a unit: 200 by 20 pixels give 1.0 and 0.1.
  EXPECT_FLOAT_EQ(b.extents.x, 1.0f);
  EXPECT_FLOAT_EQ(b.extents.y, 0.1f);
  bar.setLocalScale({2, 2});
  bar.setRotation({0, 0, 90});
  b = bar.sprite()->visibleBounds();
  // Scale 2 makes the half sizes 2.0 and 0.2, and the quarter turn swaps them. A new asset keeps
  // the scale, so 40 pixels then give 0.4.
  EXPECT_NEAR(b.extents.x, 0.2f, 1e-5);
  EXPECT_NEAR(b.extents.y, 2.0f, 1e-5);
  bar.sprite()->setAsset("square40");
  EXPECT_NEAR(bar.sprite()->visibleBounds().extents.y, 0.4f, 1e-5);
  EXPECT_THROW(bar.sprite()->setAsset("missing"), platform::AssetError);
}

TEST_F(EngineLoop, ImagesCrossFadeInGameTime) {
  Scene& s = load([](Scene& s) { s.createObject("notice").addImage("square40"); });
  platform::Image& img = *s.find("notice")->image();
  img.setAlpha(0, game->time());
  img.crossFadeAlpha(1, 1.5f, game->time());
  frames(15, 0.05);  // 0.75 s
  // The fade is linear: half of its 1.5 s has passed, so alpha is 0.5.
  EXPECT_NEAR(img.alpha(game->time()), 0.5f, 1e-4);
  frames(15, 0.05);
  EXPECT_FLOAT_EQ(img.alpha(game->time()), 1.0f);
}

TEST_F(EngineLoop, ClassWideStateSurvivesSceneLoadsButNotANewGame) {
  struct Shot {
    bool ballsStatic = true;
  };
  load([](Scene&) {});
  game->shared<Shot>().ballsStatic = false;
  game->loadScene("Test");
  EXPECT_FALSE(game->shared<Shot>().ballsStatic);
  // The second game uses the same folders, so the default value shows that this state belongs to
  // the Game object and is not stored on disk.
  EXPECT_TRUE(makeGame()->shared<Shot>().ballsStatic);
}
