/*
 * Tests the path from replay text to game state, and the command line that starts it. The first
 * tests parse single lines, then whole sources from a file, a string or a stream. The fixture
 * tests then feed such sources to a driver or a runner and look at frame counts, printed lines or
 * the dumped state. The recording test plays a scripted session, writes it to a file and plays
 * that file in a second game. The command line tests capture stderr, because the exact error text
 * and exit code 2 are what they check.
 */
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "EngineFixture.hpp"
#include "app/App.hpp"
#include "app/Options.hpp"
#include "platform/headless/HeadlessFrontend.hpp"
#include "platform/replay/ReplayCommand.hpp"
#include "platform/replay/ReplayDriver.hpp"
#include "platform/replay/ReplaySource.hpp"
#include "platform/replay/Runner.hpp"
#include "platform/replay/StateDump.hpp"
#include "platform/scene/Behaviour.hpp"
#include "platform/scene/Frontend.hpp"

using platform::Behaviour;
using platform::InputFrame;
using platform::ReplayCommand;
using platform::ReplaySource;
using platform::Scene;

// The kind is compared only when a command comes back, so in the refused rows it is a filler:
// "jump 1 2" carries Press though no such command exists.
TEST(ReplayCommand, ParsesEveryCommandAndNamesWhatIsWrong) {
  struct Case {
    const char* line;
    bool ok;
    ReplayCommand::Kind kind;
  };
  using K = ReplayCommand::Kind;
  Case cases[] = {
      {"seed 7", true, K::Seed},
      {"dt 0.0166667", true, K::Dt},
      {"frames 12", true, K::Frames},
      {"wait 1.5", true, K::Wait},
      {"press -1.5 2", true, K::Press},
      {"move 3e-1 +2", true, K::Move},
      {"release 0 0  # up", true, K::Release},
      {"back", true, K::Back},
      {"state", true, K::State},
      {"quit", true, K::Quit},
      {"press 1", false, K::Press},
      {"jump 1 2", false, K::Press},
      {"frames -1", false, K::Frames},
      {"frames 1.5", false, K::Frames},
      {"dt 0", false, K::Dt},
      {"press 1,5 2", false, K::Press},
      {"press nan 0", false, K::Press},
      {"state now", false, K::State},
      // Values the game could not carry out: beyond the float range, endless, or no frame at all.
      {"move 1e39 0", false, K::Move},
      {"press inf 0", false, K::Press},
      {"release 0 -1e7", false, K::Release},
      {"move -1000000 1000000", true, K::Move},
      {"frames 18446744073709551615", false, K::Frames},
      {"frames 86400001", false, K::Frames},
      {"frames 86400000", true, K::Frames},
      {"wait 1e300", false, K::Wait},
      {"wait 86400", true, K::Wait},
      {"wait infinity", false, K::Wait},
      {"dt 1e-300", false, K::Dt},
      {"dt 0.000001", true, K::Dt},
  };
  // Result and error go together: an accepted line leaves the error empty, and a refused one must
  // fill it.
  for (const auto& c : cases) {
    std::string error;
    auto parsed = ReplayCommand::parse(c.line, 3, error);
    EXPECT_EQ(parsed.has_value(), c.ok) << c.line;
    EXPECT_EQ(error.empty(), c.ok) << c.line;
    if (parsed) {
      EXPECT_EQ(parsed->kind, c.kind) << c.line;
    }
  }
  // The third outcome: a line with only a comment gives no command and no error. A caller
  // therefore has to look at the error, not just the missing command, to tell it from a bad line.
  std::string error;
  EXPECT_FALSE(ReplayCommand::parse("   # only a comment", 1, error));
  EXPECT_TRUE(error.empty());
}

TEST(ReplaySource, BadFilesNameTheFileAndLine) {
  TempDir dir;
  dir.write("bad.txt", "carom-replay 1\nframes 2\n\npress 1\n");
  dir.write("noheader.txt", "frames 2\n");
  // Runs the callable and returns the text of the ReplayError it throws, or "no error" if it
  // finishes. An exception of another type is not caught here and fails the test.
  auto message = [](auto&& make) {
    try {
      make();
    } catch (const platform::ReplayError& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  };
  EXPECT_EQ(message([&] { ReplaySource::fromFile(dir / "bad.txt"); }),
            (dir / "bad.txt").string() + ":4: \"press\" takes 2 argument(s)");
  EXPECT_NE(message([&] { ReplaySource::fromFile(dir / "noheader.txt"); }).find(":1: expected \"carom-replay 1\""),
            std::string::npos);
  EXPECT_NE(message([&] { ReplaySource::fromFile(dir / "missing.txt"); }).find("cannot read"), std::string::npos);
  // Every bad value is refused with its line, like any other bad line.
  dir.write("far.txt", "carom-replay 1\npress 0 0\nmove 1e39 0\n");
  // Searching with rfind from position 0 asks whether the message starts with this text. The
  // wording after "within" is left open.
  EXPECT_EQ(message([&] {
              ReplaySource::fromFile(dir / "far.txt");
            }).rfind((dir / "far.txt").string() + ":3: bad value for \"move\": within", 0),
            0u);
  // The limit on a wait depends on the dt before it: 100 s at 0.000001 s a frame is 100,000,000
  // frames, above 86,400,000, although "wait 100" is a good line by itself.
  EXPECT_EQ(message([&] { ReplaySource::fromText("carom-replay 1\ndt 0.000001\nframes 1\nwait 100\n", "r"); }),
            "r:4: bad value for \"wait\": more than 86400000 frames of the dt in force");
  // A line is never held past its limit, from a file or from a driver's pipe.
  std::string endless = "carom-replay 1\nframes 1\n# " + std::string(1 << 20, 'x') + "\n";
  // Text is checked as a whole, so the error comes while the source is being made. The stream
  // below hands out its first command and fails only when the bad line is reached.
  EXPECT_EQ(message([&] { ReplaySource::fromText(endless, "r"); }), "r:3: a line longer than 4096 characters");
  std::istringstream piped(endless);
  auto fromPipe = ReplaySource::fromStream(piped, "stdin");
  EXPECT_TRUE(fromPipe.next());
  EXPECT_EQ(message([&] { fromPipe.next(); }), "stdin:3: a line longer than 4096 characters");
  std::istringstream stream("carom-replay 1\nframes 1\nfly\n");
  auto streamed = ReplaySource::fromStream(stream, "stdin");
  EXPECT_TRUE(streamed.next());
  EXPECT_EQ(message([&] { streamed.next(); }), "stdin:3: unknown command \"fly\"");
}

namespace {

/// A ball that the pointer pushes: a press sends it toward the pointer with a little random
/// spread, so both the input and the seed shape the state.
class Flick : public Behaviour {
 public:
  // Random numbers are drawn only on a press, so the input also decides how many draws are made
  // from the seed.
  void onFrame() override {
    if (!input().pointerPressed()) return;
    platform::Vec2 to = pointerWorld() - gameObject().position().xy();
    // The factor on the offset lies between 1.9 and 2.1: a pointer 3 units to the right of the
    // ball sends it off at 5.7 to 6.3 units/s.
    float spread = game().random().range(-0.1f, 0.1f);
    gameObject().rigidBody()->setVelocity(to * (2.0f + spread));
  }
};

// The wall has to be created before the ball: the tests below find the ball as objects[1] in the
// state dump.
void flickScene(Scene& s) {
  auto& wall = s.createObject("wall");
  wall.addChainLoop({{-6, 4}, {6, 4}, {6, -4}, {-6, -4}}, {0, 0.9f, 0});
  auto& b = s.createObject("ball");
  b.addSprite("square40");
  b.addRigidBody(platform::RigidBody::Kind::Dynamic).setLinearDamping(0.5f);
  b.addCircleCollider(0.2f, {0, 0.9f, 0});
  b.addBehaviour<Flick>();
}

/// A window's worth of player input, scripted: the stand-in for a real mouse.
class ScriptedWindow : public platform::HeadlessFrontend {
 public:
  std::vector<InputFrame> script;
  // Both the index of the coming entry and the number of polls so far. It goes on counting past
  // the end of the script, which closeRequested() relies on.
  std::size_t next = 0;
  bool live() const override { return true; }
  InputFrame poll() override {
    InputFrame f = next < script.size() ? script[next] : InputFrame{};
    ++next;
    return f;
  }
  // True only after one poll more than the script has entries, so a script of 3 asks to close
  // after the fourth poll and its last entry is not cut off.
  bool closeRequested() const override { return next > script.size(); }
  double measureFrame() override { return next % 3 == 0 ? 0.021 : 0.013; }  // an uneven display
};

}  // namespace

using Replay = EngineFixture;

// Each line is bounded, and so is their sum: a replay of a million long lines (a link's, in the
// browser) stops at a day of game time, with a message, instead of keeping the game busy for ever.
TEST_F(Replay, AWholeReplayPlaysAtMostADayOfGameTime) {
  // Every line is within bounds by itself, at 1000 frames of 10 s, but together they make
  // 1,000,000 s. A day is 86,400 s, or 8640 frames, so the stop falls 640 frames into the ninth
  // line.
  std::string text = "carom-replay 1\ndt 10\n";
  for (int i = 0; i < 100; ++i) text += "frames 1000\n";
  platform::ReplayDriver driver(ReplaySource::fromText(text, "long.replay"), *game, {});
  int frames = 0;
  std::string error;
  try {
    while (driver.next()) ++frames;
  } catch (const platform::ReplayError& e) {
    error = e.what();
  }
  EXPECT_EQ(frames, 8640);
  EXPECT_EQ(error.rfind("long.replay: the replay plays past a day of game time", 0), 0u) << error;
  // Up to the bound, a replay plays as written.
  platform::ReplayDriver day(ReplaySource::fromText("carom-replay 1\ndt 10\nframes 8640\n", "day.replay"), *game, {});
  frames = 0;
  while (day.next()) ++frames;
  // Exactly 86,400 s is still allowed: the driver ends by returning false, where an exception
  // would escape and fail the test.
  EXPECT_EQ(frames, 8640);
}

TEST_F(Replay, ARecordedSessionReplaysHeadlessToTheSameState) {
  ScriptedWindow window;
  auto at = [](double x, double y, bool down, bool up, bool held) {
    InputFrame f;
    f.pressed = down;
    f.released = up;
    f.held = held;
    f.position = {x, y};
    return f;
  };
  // The script comes to 40 + 3 + 90 + 2 + 60 = 195 frames. The idle stretches give the ball time
  // to roll and bounce between and after the two presses.
  for (int i = 0; i < 40; ++i) window.script.push_back({});
  // The fractions matter: a recording that rounded the position would aim the ball at a slightly
  // different point.
  window.script.push_back(at(900.5, 200.25, true, false, true));
  window.script.push_back(at(910, 220, false, false, true));
  window.script.push_back(at(910, 220, false, true, false));
  for (int i = 0; i < 90; ++i) window.script.push_back({});
  window.script.push_back(at(100, 650, true, false, true));
  window.script.push_back(at(100, 650, false, true, false));
  for (int i = 0; i < 60; ++i) window.script.push_back({});

  std::ostringstream out1, out2;
  game = makeGame(99);
  game->registerScene("Flick", flickScene);
  platform::RunOptions record;
  record.firstScene = "Flick";
  record.record = dir / "session.replay";
  // The same seed as the game was made with. The replaying run below sets none in its options.
  record.seed = 99;
  ASSERT_EQ(platform::Runner(*game, window, out1).run(std::move(record)), 0);
  // The dump has to be taken here, since the next line replaces the game it describes.
  auto recorded = platform::StateDump::of(*game);

  game = makeGame(5);  // the replay's seed line must win over this one
  game->registerScene("Flick", flickScene);
  platform::HeadlessFrontend headless;
  platform::RunOptions replay;
  replay.firstScene = "Flick";
  // The file can be read only now, after the recording run has returned.
  replay.replay = ReplaySource::fromFile(dir / "session.replay");
  ASSERT_EQ(platform::Runner(*game, headless, out2).run(std::move(replay)), 0);
  auto replayed = platform::StateDump::of(*game);
  // Guards the comparison below: if the presses never moved the ball, two untouched games would
  // match and prove nothing.
  EXPECT_GT(std::abs(recorded["objects"][1]["x"].get<double>()), 0.01);
  // Compared as text with no tolerance, so a difference in any printed digit fails.
  EXPECT_EQ(recorded.dump(), replayed.dump());
}

TEST_F(Replay, HarnessLinesAndStateDumpsGoToTheOutput) {
  game->registerScene("Flick", flickScene);
  // Three frames of 0.02 s put the dumped time at 0.06. The frames after quit must not be played.
  std::istringstream in("carom-replay 1\ndt 0.02\nframes 3\nstate\nquit\nframes 100\n");
  std::ostringstream out;
  platform::HeadlessFrontend headless;
  platform::RunOptions run;
  run.firstScene = "Flick";
  run.harness = true;
  run.replay = ReplaySource::fromStream(in, "stdin");
  ASSERT_EQ(platform::Runner(*game, headless, out).run(std::move(run)), 0);
  std::istringstream lines(out.str());
  std::string first, second, rest;
  std::getline(lines, first);
  std::getline(lines, second);
  EXPECT_EQ(first, "@scene Flick");
  ASSERT_EQ(second.rfind("@state ", 0), 0u);
  // Skips the 7 characters of "@state " so that only the JSON is parsed.
  auto state = nlohmann::json::parse(second.substr(7));
  EXPECT_EQ(state["scene"], "Flick");
  EXPECT_NEAR(state["time"].get<double>(), 0.06, 1e-9);
  EXPECT_EQ(state["objects"][1]["name"], "ball");
  EXPECT_EQ(state["objects"][1]["behaviours"][0], "Flick");
  EXPECT_EQ(state["objects"][1]["sprite"], "square40");
  EXPECT_FALSE(std::getline(lines, rest));  // quit ended it: nothing after
}

// A null message leaves the wording open; such a row still has to give one line starting with
// "carom: ".
TEST(CommandLine, BadValuesAreOneLineErrorsWithExitCodeTwo) {
  struct Case {
    std::vector<const char*> args;
    const char* message;
  };
  std::vector<Case> cases{
      {{"carom", "--size", "12x"}, "carom: bad --size \"12x\": expected WxH, e.g. 1280x720\n"},
      {{"carom", "--size", "0x720"}, "carom: bad --size \"0x720\": expected WxH, e.g. 1280x720\n"},
      {{"carom", "--scene", "Nowhere"}, "carom: unknown scene \"Nowhere\"\n"},
      {{"carom", "--bogus"}, nullptr},
      {{"carom", "--seed", "x"}, nullptr},
      // A sign or a value past 64 bits was taken, wrapped or saturated: another seed than asked.
      {{"carom", "--seed", "-1"}, nullptr},
      {{"carom", "--seed=-1"}, "carom: bad --seed \"-1\": expected a whole number from 0 to 18446744073709551615\n"},
      {{"carom", "--seed", "18446744073709551616"},
       "carom: bad --seed \"18446744073709551616\": expected a whole number from 0 to 18446744073709551615\n"},
      {{"carom", "--seed", "99999999999999999999999999"}, nullptr},
      {{"carom", "--seed", "+7"}, nullptr},
      {{"carom", "--seed", "7.0"}, nullptr},
  };
  for (const auto& c : cases) {
    // Starts at 0 so that the 2 expected below can only come from the parser.
    int code = 0;
    testing::internal::CaptureStderr();
    auto options = app::parseCommandLine(static_cast<int>(c.args.size()), c.args.data(), code);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(options);
    EXPECT_EQ(code, 2);
    if (c.message) {
      EXPECT_EQ(err, c.message);
    }
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(err.rfind("carom: ", 0), 0u) << err;
  }
  int code = 0;
  const char* good[] = {"carom", "--headless", "--size", "2400x1080", "--seed", "7"};
  auto options = app::parseCommandLine(6, good, code);
  ASSERT_TRUE(options);
  EXPECT_EQ(options->width, 2400);
  EXPECT_EQ(options->height, 1080);
  EXPECT_EQ(*options->seed, 7u);
  // The largest 64-bit value, 2^64 - 1, is accepted; one more is refused in the table above.
  const char* largest[] = {"carom", "--seed", "18446744073709551615"};
  options = app::parseCommandLine(3, largest, code);
  ASSERT_TRUE(options);
  EXPECT_EQ(*options->seed, 18446744073709551615u);
}

// As root, a prefs file of /dev/null would once have had the system's null device moved aside.
TEST(CommandLine, ANameThatIsNoRegularFileIsRefusedWithExitCodeTwo) {
  TempDir dir;
  std::filesystem::create_directory(dir / "folder");
  ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
  std::vector<std::string> things{(dir / "folder").string(), (dir / "pipe").string()};
  // Character device 1,3 is the null device on Linux. Making one takes privileges, so it joins the
  // list only if the call succeeds; otherwise the folder and the pipe are tested alone.
  if (mknod((dir / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) things.push_back((dir / "null").string());
  for (const char* option : {"--prefs", "--levels", "--replay", "--record"})
    for (const std::string& thing : things) {
      SCOPED_TRACE(std::string(option) + " " + thing);
      const char* args[] = {"carom", "--headless", option, thing.c_str()};
      int code = 0;
      testing::internal::CaptureStderr();
      auto options = app::parseCommandLine(4, args, code);
      std::string err = testing::internal::GetCapturedStderr();
      EXPECT_FALSE(options);
      EXPECT_EQ(code, 2);
      EXPECT_EQ(err, "carom: " + std::string(option) + " " + thing + ": not a regular file\n");
    }
  // The reverse case: this option wants a folder, so here a regular file is what gets refused.
  dir.write("file", "x");
  const std::string file = (dir / "file").string();
  const char* args[] = {"carom", "--data-dir", file.c_str()};
  int code = 0;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(app::parseCommandLine(3, args, code));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "carom: --data-dir " + file + ": not a folder\n");
  EXPECT_EQ(code, 2);
  // Refusing must leave things as they were: the folder and the pipe are still there, with their
  // types unchanged.
  EXPECT_TRUE(std::filesystem::is_directory(dir / "folder"));
  EXPECT_TRUE(std::filesystem::is_fifo(dir / "pipe"));
}

TEST(CommandLine, AMalformedReplayFileStopsTheGameWithExitCodeTwo) {
  TempDir dir;
  dir.write("r.replay", "carom-replay 1\nframes x\n");
  // Fills the options directly instead of parsing arguments, so the replay's content is first
  // judged inside run(), which has to turn the error into a message and an exit code.
  app::Options o;
  o.headless = true;
  o.replay = (dir / "r.replay").string();
  o.scene = "StartScene";
  o.prefs = dir / "prefs.json";
  o.dataDir = dir / "data";
  platform::HeadlessFrontend frontend;
  platform::RecordingAudio audio;
  std::ostringstream out;
  testing::internal::CaptureStderr();
  EXPECT_EQ(app::run(o, frontend, audio, out), 2);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "carom: " + (dir / "r.replay").string() + ":2: bad value for \"frames\"\n");
}
