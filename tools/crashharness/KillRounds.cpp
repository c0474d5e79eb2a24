/*
 * Kills the game again and again during shots and checks that the files it leaves fit the order in
 * which it saves. Each round reads the files as a baseline, starts the game, may play some whole
 * shots, kills it during one more and compares the files with the baseline. Progress carries over
 * between rounds, so the start of one round also checks what the kill before it left. Measured
 * save and shot times steer the moment of the kill, and counters collect the outcomes for the
 * report.
 */
#include "KillRounds.hpp"

#include <algorithm>
#include <iostream>

#include "GameProcess.hpp"
#include "ShotDriver.hpp"
#include "platform/files/AtomicFile.hpp"
#include "table/TableNames.hpp"

namespace crashharness {

namespace {

using Clock = GameProcess::Clock;
using std::chrono::microseconds;

// The level is itself the index of the one entry that may differ: for level 3 a change at index 3
// passes and one at index 4 fails. b must be at least as long as a.
bool sameExceptAt(const std::vector<std::int32_t>& a, const std::vector<std::int32_t>& b, int level) {
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i] && static_cast<int>(i) != level) return false;
  return true;
}

std::string textOf(const nlohmann::json& state, const std::string& name) {
  for (const auto& o : state.at("objects"))
    if (o.value("name", "") == name) return o.value("text", "");
  throw HarnessFailure("the table has no " + name);
}

}  // namespace

KillRounds::KillRounds(GameSetup setup, std::mt19937& random) : setup_(std::move(setup)), random_(random) {}

void KillRounds::run(int kills) {
  setup_.writeFirstPrefs();
  calibrate();
  while (kills_ < kills) round();
  // The last kill still needs its restart to show what was saved.
  Progress saved = setup_.files().read();
  GameProcess game(setup_.launch(random_()));
  ShotDriver driver(game, random_);
  startUp(driver, saved);
  game.send("quit\n");
  game.wait();
}

// How long the three saves take on this disk, so most kills can be aimed inside them.
void KillRounds::calibrate() {
  auto dir = setup_.folder / "calibration";
  std::filesystem::create_directories(dir);
  std::vector<microseconds> times;
  for (int i = 0; i < 5; ++i) {
    auto start = Clock::now();
    platform::AtomicFile::write(dir / "gamedata.bin", std::string(9735, 'g'));
    platform::AtomicFile::write(dir / "lines.dat", std::string(4802, 'l'));
    platform::AtomicFile::write(dir / "prefs.json", std::string(120, 'p'));
    times.push_back(std::chrono::duration_cast<microseconds>(Clock::now() - start));
  }
  std::filesystem::remove_all(dir);
  std::sort(times.begin(), times.end());
  // The median of five keeps one slow write from stretching the estimate, and the floor keeps the
  // window from vanishing: sorted times of 150, 180, 190, 400 and 900 give 190, raised to 200.
  saveTime_ = std::max(times[2], microseconds(200));
}

void KillRounds::round() {
  SaveFiles files = setup_.files();
  Progress saved = files.read();
  level_ = std::max(1, saved.lastLevel());
  files.setPlayLevel(level_);  // the menu's Campaign button opens the highest unlocked level
  // Read again because setPlayLevel changes the preferences, and the baseline must hold them as
  // they are now.
  saved = files.read();
  GameProcess game(setup_.launch(random_()));
  ShotDriver driver(game, random_);
  startUp(driver, saved);
  // Taken once more after the start, so that anything written while starting is not put down to
  // the killed shot.
  saved = files.read();
  // A few whole shots first, so the kills meet every kind of moment of a longer game.
  for (int whole = std::uniform_int_distribution<int>(0, 2)(random_); whole > 0; --whole) {
    auto start = Clock::now();
    driver.shoot();
    driver.untilSettled();
    shotTime_ = std::chrono::duration_cast<microseconds>(Clock::now() - start);
    ++shots_;
    saved = files.read();
    if (saved.lines != saved.gamedata) throw HarnessFailure("a finished save left lines.dat unlike gamedata.bin");
    // The killed shot may change only the entry of level_, so it must move on together with the
    // game once a level is unlocked.
    if (saved.lastLevel() > level_) {
      driver.nextLevel();
      ++level_;
    }
  }
  killDuringShot(driver, game);
  Progress after = files.read();
  checkAfterKill(saved, after, level_);
}

void KillRounds::startUp(ShotDriver& driver, const Progress& saved) {
  nlohmann::json state = driver.state();
  ++restarts_;
  if (textOf(state, table::TableNames::kTextScore) != saved.scoreText() ||
      textOf(state, table::TableNames::kTextStars) != saved.starsText())
    throw HarnessFailure("the table started with " + textOf(state, table::TableNames::kTextScore) + " and " +
                         textOf(state, table::TableNames::kTextStars) + " stars; the files hold " + saved.scoreText() +
                         " and " + saved.starsText());
  // The load message must appear exactly once when gamedata.bin has content, and must not when it
  // is empty.
  bool loaded = driver.countSince("LOADED STARS from .bin") == 1;
  if (loaded != !saved.gamedataBytes.empty()) throw HarnessFailure("the table did not load gamedata.bin");
}

void KillRounds::killDuringShot(ShotDriver& driver, GameProcess& game) {
  driver.shoot();
  ++shots_;
  ++kills_;
  if (std::bernoulli_distribution(0.7)(random_)) {
    // Right after the rating the Campaign step writes both files, then the frame ends and the
    // preferences are flushed.
    driver.untilRated();
    ++afterRating_;
    // The delay reaches half as far again as the measured save time, so some kills land after the
    // last file: 2000 us gives 0 to 3000.
    auto delay = microseconds(std::uniform_int_distribution<long>(0, saveTime_.count() * 3 / 2)(random_));
    driver.readUntil(Clock::now() + delay, false);
  } else {
    auto delay = microseconds(std::uniform_int_distribution<long>(0, shotTime_.count())(random_));
    driver.readUntil(Clock::now() + delay, false);
  }
  // Returns only once the child is reaped, so the files stand still when the round reads them
  // next.
  game.kill();
}

void KillRounds::checkAfterKill(const Progress& before, const Progress& after, int level) {
  if (!sameExceptAt(before.gamedata, after.gamedata, level))
    throw HarnessFailure("gamedata.bin changed beyond the level played");
  // A new inode means the file was replaced, even by equal bytes. The game replaces gamedata.bin,
  // then lines.dat, then prefs.json, so a kill may cut off the later ones but never leave a later
  // one new beside an older one.
  bool gamedataNew = after.gamedataInode != before.gamedataInode;
  bool linesNew = after.linesInode != before.linesInode;
  bool prefsNew = after.prefsInode != before.prefsInode;
  if (linesNew && (!gamedataNew || after.lines != after.gamedata))
    throw HarnessFailure("lines.dat was replaced without the gamedata.bin it follows");
  if (!linesNew && after.lines != before.lines) throw HarnessFailure("lines.dat changed without being replaced");
  if (prefsNew && !linesNew) throw HarnessFailure("prefs.json was replaced before the saves it follows");
  int unlocked = after.lastLevel() - before.lastLevel();
  // Either no level was unlocked or exactly one, and that one must have come with a new
  // prefs.json: 3 to 4 passes only if the file was replaced.
  if (unlocked != 0 && !(unlocked == 1 && prefsNew))
    throw HarnessFailure("LastLevel jumped by " + std::to_string(unlocked));
  // A leftover temp file is counted, not failed, since SIGKILL leaves the game no chance to remove
  // it. This counts kills, not files: two leftovers add 1.
  if (int stray = setup_.files().strayTempFiles()) strayTemps_ += stray > 0;
  // The order checked above makes exactly one of these four grow with each kill: with gamedata.bin
  // and lines.dat new but prefs.json old, only replacedBoth_ does.
  replacedNone_ += !gamedataNew;
  replacedGamedata_ += gamedataNew && !linesNew;
  replacedBoth_ += linesNew && !prefsNew;
  replacedPrefs_ += prefsNew;
}

void KillRounds::printFigures() const {
  std::cout << "kills: " << kills_ << " (" << afterRating_ << " aimed at the saves after a rating, "
            << kills_ - afterRating_ << " at random moments of a shot), " << shots_ << " shots, " << restarts_
            << " starts checked\n"
            << "  the save of the killed shot had replaced: nothing " << replacedNone_ << ", gamedata.bin only "
            << replacedGamedata_ << ", gamedata.bin and lines.dat " << replacedBoth_
            << ", those and prefs.json after an unlock " << replacedPrefs_
            << "\n  kills that left a half-written temp file: " << strayTemps_ << "\n"
            << "  save time on this disk ~" << saveTime_.count() << " us; every file whole after every kill\n";
}

}  // namespace crashharness
