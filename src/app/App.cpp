#include "app/App.hpp"

#include <fstream>
#include <iostream>
#include <random>

#include "platform/base/Diagnostics.hpp"
#include "platform/files/Assets.hpp"
#include "platform/files/UserPaths.hpp"
#include "platform/replay/Runner.hpp"
#include "platform/scene/Frontend.hpp"
#include "platform/scene/Game.hpp"
#include "scenes/SceneCatalog.hpp"

namespace app {

namespace {

platform::GameConfig configFrom(const Options& o, std::uint64_t seed) {
  platform::GameConfig c;
  c.prefsFile = prefsFile(o);
  c.dataDir = o.dataDir.value_or(platform::UserPaths::defaultDataDir());
  c.assetsDir = o.assets.value_or(platform::Assets::defaultRoot());
  c.seed = seed;
  return c;
}

std::optional<platform::ReplaySource> openReplay(const Options& o) {
  if (!o.replay) return std::nullopt;
  if (*o.replay == "-") return platform::ReplaySource::fromStream(std::cin, "stdin");
  return platform::ReplaySource::fromFile(*o.replay);
}

/// With no home folder and no XDG folder named, nothing is saved: said once, at the start.
void warnWhatIsNotSaved(const platform::GameConfig& c) {
  if (c.prefsFile.empty() && c.dataDir.empty())
    platform::warn("neither HOME nor XDG_CONFIG_HOME and XDG_DATA_HOME are set; playing without saving");
  else if (c.prefsFile.empty())
    platform::warn("neither HOME nor XDG_CONFIG_HOME is set; the preferences are not saved");
  else if (c.dataDir.empty())
    platform::warn("neither HOME nor XDG_DATA_HOME is set; the stars of the Campaign are not saved");
}

}  // namespace

std::filesystem::path prefsFile(const Options& o) { return o.prefs.value_or(platform::UserPaths::defaultPrefsFile()); }

int run(const Options& o, platform::Frontend& frontend, platform::AudioDevice& audio, std::ostream& out) {
  std::uint64_t seed = o.seed.value_or(std::random_device{}());
  try {
    platform::RunOptions run;
    run.replay = openReplay(o);
    run.firstScene = o.scene;
    run.record = o.record;
    run.screenshot = o.screenshot;
    run.harness = o.headless || o.replay.has_value();
    run.seed = seed;

    platform::GameConfig config = configFrom(o, seed);
    warnWhatIsNotSaved(config);
    platform::Game game(config, audio);
    if (o.levels) game.assets().overrideText("levelballdata", *o.levels);
    std::ofstream logFile;
    if (o.log && *o.log != "-") {
      logFile.open(*o.log, std::ios::app);
      if (!logFile) {
        platform::warn("cannot open the log file " + *o.log);
        return 2;
      }
      game.log().setSink([&logFile](std::string_view line) { logFile << line << '\n' << std::flush; });
    } else if (o.log || o.headless) {
      game.log().setSink([&out](std::string_view line) { out << line << '\n'; });
    }
    scenes::SceneCatalog::registerAll(game);
    platform::Runner runner(game, frontend, out);
    return runner.run(std::move(run));
  } catch (const platform::ReplayError& e) {
    platform::warn(e.what());
    return 2;
  } catch (const platform::AssetError& e) {
    platform::warn(e.what());
    return 1;
  }
}

}  // namespace app
