// carom_bench_session: the operator new calls of every frame over a whole session of shots, played
// through the game's own loop (app::run) in a real window: aiming, spin, the power stroke, the
// rolling, the rating and what follows it, in Practice and in Campaign, with the sound on SDL's
// (dummy) audio device as a player hears it. Frames that load a scene
// or save a file may allocate; every other frame of play must not.
//
//   carom_bench_session [SHOTS]     (20 a mode when not given)

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "BenchFolder.hpp"
#include "FileWatch.hpp"
#include "ScriptedFrontend.hpp"
#include "TargetLine.hpp"
#include "app/App.hpp"
#include "app/Options.hpp"
#include "platform/files/Assets.hpp"
#include "platform/sdl/SdlAudio.hpp"
#include "platform/sdl/SdlFrontend.hpp"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

struct Session {
  bench::SessionTally tally;
  int shots = 0;
  long long caroms = 0;
};

/// One session in the given mode, with the shipped level catalogue, in a folder of its own.
Session play(const std::string& mode, int shots) {
  bench::BenchFolder folder;
  // In Practice the best score is out of reach, so no shot saves: its ratings count as play.
  folder.write("prefs.json", "{\"Mode\": \"" + mode + "\", \"Sound\": \"On\", \"LastLevel\": 1, \"PlayLevel\": 1" +
                                 (mode == "Practice" ? ", \"HighScore\": " + std::to_string(INT_MAX) : "") + "}");
  app::Options o;
  o.scene = "GameScene";
  o.seed = 1;
  o.width = kWidth;
  o.height = kHeight;
  o.sizeGiven = true;
  o.prefs = folder / "prefs.json";
  o.dataDir = folder / "data";
  bench::FileWatch saves{folder.path(), folder / "data"};
  platform::SdlFrontend window(kWidth, kHeight, false, platform::Assets::defaultRoot());
  platform::SdlAudio sound(platform::Assets::defaultRoot());
  // The device opens, and the clips load, on a thread of their own while a player's first frame
  // is made; here that start-up is over before the first frame is counted.
  sound.open();
  bench::RatingEar ear(sound);
  bench::ScriptedFrontend scripted(window, ear, saves, shots);
  if (int code = app::run(o, scripted, ear, std::cout); code != 0)
    throw std::runtime_error("carom: the session ended with " + std::to_string(code));
  return {scripted.tally(), scripted.shotsPlayed(), ear.caroms()};
}

}  // namespace

int main(int argc, char** argv) {
  // SDL's software renderer: everything that calls operator new then is the game's own code (Mesa
  // compiles its shaders with LLVM, which allocates through it too).
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  setenv("SDL_RENDER_VSYNC", "0", 0);
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  int shots = argc > 1 ? std::atoi(argv[1]) : 20;
  if (shots < 1) {
    std::fprintf(stderr, "usage: carom_bench_session [SHOTS]\n");
    return 2;
  }
  std::uint64_t playAllocations = 0;
  long long playFrames = 0, excluded = 0, framesAllocating = 0;
  std::string modes;
  for (const char* mode : {"Practice", "Campaign"}) {
    Session s = play(mode, shots);
    std::printf("%s, %d shots (%lld caroms), %dx%d:\n%s", mode, s.shots, s.caroms, kWidth, kHeight,
                s.tally.report().c_str());
    bench::SessionTally::Row p = s.tally.play();
    playAllocations += p.allocations;
    playFrames += p.frames;
    framesAllocating += p.framesAllocating;
    excluded += s.tally.row(bench::SessionTally::SceneLoad).frames + s.tally.row(bench::SessionTally::Save).frames;
    modes += (modes.empty() ? "" : ", ") + std::string(mode) + " " + std::to_string(p.allocations);
  }
  std::fflush(stdout);
  bench::TargetLine{"allocations",
                    std::to_string(playAllocations) + " operator new calls in " + std::to_string(playFrames) +
                        " frames of play (" + modes + "), " + std::to_string(framesAllocating) +
                        " frames allocating; " + std::to_string(excluded) + " scene-load and save frames left out",
                    "0 (none in any frame of play)",
                    static_cast<double>(framesAllocating) / static_cast<double>(playFrames),
                    "0 in every frame of play",
                    playAllocations == 0}
      .print();
  return 0;
}
