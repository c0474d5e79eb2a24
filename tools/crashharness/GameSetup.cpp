#include "GameSetup.hpp"

#include <fstream>
#include <string>

#include "menus/SceneNames.hpp"

namespace crashharness {

void GameSetup::writeFirstPrefs() const {
  std::filesystem::create_directories(folder);
  // A player who has seen the first-run lesson: its first press would write the preferences in
  // the middle of a shot, before any save the rounds aim at.
  std::ofstream(prefsFile()) << R"({"Sound": "On", "Mode": "Campaign", "PlayLevel": 1, "HighScore": 0,)"
                             << R"( "LastLevel": 1, "GameComplete": "NO", "LessonSeen": "YES"})"
                             << "\n";
}

GameProcess::Launch GameSetup::launch(std::uint64_t seed) const {
  GameProcess::Launch l;
  l.binary = binary;
  // The "-" after --replay makes the game take its commands from stdin, the pipe that
  // GameProcess::send writes to.
  l.args = {"--headless",
            "--replay",
            "-",
            "--scene",
            menus::SceneNames::kGame,
            "--seed",
            std::to_string(seed),
            "--prefs",
            prefsFile().string(),
            "--data-dir",
            dataDir().string(),
            "--levels",
            levels.string()};
  l.stderrFile = stderrFile();
  return l;
}

}  // namespace crashharness
