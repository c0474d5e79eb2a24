/*
 * Builds the game from the parsed options, advances it one pass at a time and settles the exit
 * code. start has to succeed before pass has a runner to drive, and finish then asks that runner
 * for its code. Their work runs inside guarded, which turns replay and asset errors into exit
 * codes; once exitCode_ is set no further step runs, and finish returns that code.
 */
#include "app/Session.hpp"

#include <iostream>
#include <random>

#include "app/App.hpp"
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
  // The double case must be tested first, since either single test would match it too and name
  // only half of what is lost.
  if (c.prefsFile.empty() && c.dataDir.empty())
    platform::warn("neither HOME nor XDG_CONFIG_HOME and XDG_DATA_HOME are set; playing without saving");
  else if (c.prefsFile.empty())
    platform::warn("neither HOME nor XDG_CONFIG_HOME is set; the preferences are not saved");
  else if (c.dataDir.empty())
    platform::warn("neither HOME nor XDG_DATA_HOME is set; the stars of the Campaign are not saved");
}

/// Locks the folders of the saves; false when another game holds one, so this one must not write.
bool lockFolders(const platform::GameConfig& c, std::vector<platform::FolderLock>& locks) {
#ifdef __EMSCRIPTEN__
  (void)c;
  (void)locks;
  return true;  // the page holds the browser's lock (Web Locks) before the game starts
#else
  std::vector<std::filesystem::path> folders;
  if (!c.dataDir.empty()) folders.push_back(c.dataDir);
  if (!c.prefsFile.empty()) {
    // A bare name such as "prefs.json" has no parent path and lies in the current folder.
    std::filesystem::path prefsFolder = c.prefsFile.parent_path().empty() ? "." : c.prefsFile.parent_path();
    // Compared in resolved form, so "saves" and "./saves" count as one existing folder and it is
    // not locked twice.
    if (folders.empty() ||
        std::filesystem::weakly_canonical(prefsFolder) != std::filesystem::weakly_canonical(folders[0]))
      folders.push_back(prefsFolder);
  }
  bool free = true;
  for (const auto& folder : folders) {
    // Each lock goes into the caller's vector and so outlives this call. Only HeldElsewhere counts
    // as taken; the loop still tries the remaining folder.
    locks.push_back(platform::FolderLock::take(folder, platform::FolderLock::kFileName));
    if (locks.back().outcome() == platform::FolderLock::Outcome::HeldElsewhere) free = false;
  }
  return free;
#endif
}

const char* const kAlreadyRunning = "Progress not saved: carom is already running";

}  // namespace

Session::Session(const Options& options, platform::Frontend& frontend, platform::AudioDevice& audio, std::ostream& out)
    : options_(options), frontend_(frontend), audio_(audio), out_(out) {}

Session::~Session() = default;

// Returns the step's own result, or false if it threw or an exit code was already set. False
// without an exit code means the step itself said stop. Exceptions of other types pass through.
template <class Step>
bool Session::guarded(Step step) {
  if (exitCode_) return false;
  try {
    return step();
  } catch (const platform::ReplayError& e) {
    platform::warn(e.what());
    exitCode_ = 2;
  } catch (const platform::AssetError& e) {
    platform::warn(e.what());
    exitCode_ = 1;
  }
  return false;
}

bool Session::start() {
  return guarded([this] { return setUp(); });
}

bool Session::setUp() {
  const Options& o = options_;
  // Drawn once, because the game's config and the run options must carry the same seed.
  std::uint64_t seed = o.seed.value_or(std::random_device{}());
  platform::RunOptions run;
  // Opened first, so a bad replay ends the setup before any folder is locked or the game is built.
  run.replay = openReplay(o);
  run.firstScene = o.scene;
  run.record = o.record;
  run.screenshot = o.screenshot;
  run.harness = o.headless || o.replay.has_value() || o.harnessLines;
  run.seed = seed;

  platform::GameConfig config = configFrom(o, seed);
  warnWhatIsNotSaved(config);
  // The locks are taken before the Game is constructed, because it receives the answer through its
  // config.
  config.saves = lockFolders(config, locks_);
  if (!config.saves) platform::warn("carom is already running on these save files; playing without saving");
  game_ = std::make_unique<platform::Game>(config, audio_);
  if (!config.saves) game_->saveHealth().fail(platform::SaveHealth::Part::Lock, kAlreadyRunning);
  if (o.levels) game_->assets().overrideText("levelballdata", *o.levels);
  if (o.log && *o.log != "-") {
    logFile_.open(*o.log, std::ios::app);
    if (!logFile_) {
      platform::warn("cannot open the log file " + *o.log);
      exitCode_ = 2;
      return false;
    }
    // Flushed line by line, so the file is up to date even if the game dies.
    game_->log().setSink([this](std::string_view line) { logFile_ << line << '\n' << std::flush; });
  } else if (o.log || o.headless) {
    // Reached with "--log -", or headless without --log; a windowed game without --log gets no
    // sink.
    game_->log().setSink([this](std::string_view line) { out_ << line << '\n'; });
  }
  scenes::SceneCatalog::registerAll(*game_);
  runner_ = std::make_unique<platform::Runner>(*game_, frontend_, out_);
  runner_->start(std::move(run));
  return true;
}

bool Session::pass() {
  return guarded([this] { return runner_ && runner_->pass(); });
}

int Session::finish() {
  if (exitCode_) return *exitCode_;
  int code = 1;
  guarded([this, &code] {
    code = runner_ ? runner_->finish() : 1;
    return true;
  });
  // If the runner's finish threw, guarded has already set the code and it wins: a ReplayError
  // gives 2, although code is still 1. Storing the result makes a second call return it without
  // finishing again.
  exitCode_ = exitCode_.value_or(code);
  return *exitCode_;
}

}  // namespace app
