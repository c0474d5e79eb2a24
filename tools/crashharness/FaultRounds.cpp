/*
 * Plays the game on storage that refuses writes, once full and once read-only, and checks that
 * play goes on while the earlier save survives. Both rounds take the same path: a normal game
 * leaves a good save, the storage is then broken, further shots are played whose saves must fail
 * in the log, and the files are compared with the good save. A fresh start under the same
 * conditions must then show the saved score and stars. The shared random generator supplies the
 * seeds and is handed to the shot drivers.
 */
#include "FaultRounds.hpp"

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

#include "GameProcess.hpp"
#include "ShotDriver.hpp"
#include "table/TableNames.hpp"

namespace crashharness {

namespace {

constexpr int kFailingShots = 3;

/// Writes until the file system has no byte left.
void fillUp(const std::filesystem::path& file) {
  int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) throw HarnessFailure("cannot create " + file.string());
  char block[512] = {};
  // A block write may be cut short when little room is left, and the next one then fails; the
  // single-byte loop uses up whatever remains.
  while (write(fd, block, sizeof block) > 0) {
  }
  while (write(fd, block, 1) > 0) {
  }
  close(fd);
}

// A missing object gives an empty text, which then fails the comparison with the expected text in
// checkStartShows.
std::string textOf(const nlohmann::json& state, const std::string& name) {
  for (const auto& o : state.at("objects"))
    if (o.value("name", "") == name) return o.value("text", "");
  return "";
}

}  // namespace

GameSetup FaultRounds::setupIn(const char* name) const {
  GameSetup s = base_;
  s.folder = base_.folder / name;
  std::filesystem::create_directories(s.folder);
  return s;
}

Progress FaultRounds::playSaving(const GameSetup& setup, int shots) {
  GameProcess game(setup.launch(random_()));
  ShotDriver driver(game, random_);
  driver.state();
  for (int i = 0; i < shots; ++i) {
    driver.shoot();
    driver.untilSettled();
  }
  game.send("quit\n");
  // Waiting for the exit before reading means the game can no longer change the files while they
  // are read.
  if (game.wait() != 0) throw HarnessFailure("the game did not quit cleanly");
  Progress saved = setup.files().read();
  // Two empty files would compare equal later and prove nothing, so there must be a real save to
  // protect.
  if (saved.gamedataBytes.empty() || saved.linesBytes.empty()) throw HarnessFailure("the first shots saved nothing");
  return saved;
}

int FaultRounds::playFailing(const GameSetup& setup, GameProcess::Launch launch, int shots,
                             const std::string& failure) {
  launch.stderrFile = setup.stderrFile();
  GameProcess game(launch);
  ShotDriver driver(game, random_);
  driver.state();
  // Ratings are counted as a difference, so only shots played from here on matter.
  int before = driver.ratedShots();
  for (int i = 0; i < shots; ++i) {
    driver.shoot();
    driver.untilSettled();
  }
  if (driver.ratedShots() - before != shots) throw HarnessFailure("play stopped once the saves failed");
  int logged = driver.countSince(failure);
  // Each shot must log at least two failures, one for each of the two save files: 3 shots need 6
  // lines or more.
  if (logged < 2 * shots)
    throw HarnessFailure("expected each failed save logged as \"" + failure + "\", found " + std::to_string(logged));
  game.send("quit\n");
  if (game.wait() != 0) throw HarnessFailure("the game did not quit cleanly after failed saves");
  return logged;
}

// prefsToo is false under the file-size limit, because a small prefs.json fits within 4096 bytes
// and may still be written.
void FaultRounds::checkKept(const GameSetup& setup, const Progress& kept, bool prefsToo) {
  Progress now = setup.files().read();
  if (now.gamedataBytes != kept.gamedataBytes || now.linesBytes != kept.linesBytes)
    throw HarnessFailure("a failed save changed what was saved before");
  if (prefsToo && now.prefsBytes != kept.prefsBytes) throw HarnessFailure("a failed flush changed prefs.json");
  if (setup.files().strayTempFiles() != 0) throw HarnessFailure("a failed save left its temp file behind");
}

void FaultRounds::checkStartShows(const GameProcess::Launch& launch, const Progress& kept) {
  GameProcess game(launch);
  ShotDriver driver(game, random_);
  nlohmann::json state = driver.state();
  if (textOf(state, table::TableNames::kTextScore) != kept.scoreText() ||
      textOf(state, table::TableNames::kTextStars) != kept.starsText())
    throw HarnessFailure("after failed saves the table started with " + textOf(state, table::TableNames::kTextScore) +
                         ", not " + kept.scoreText());
  game.send("quit\n");
  game.wait();
}

void FaultRounds::diskFull() {
  GameSetup setup = setupIn("full");
  // Mounted over the folder before anything is written there, so the preferences, the saves and
  // the filler share the 64 KiB. The stderr file lies beside the folder and keeps its room.
  bool mounted = mount("tmpfs", setup.folder.c_str(), "tmpfs", 0, "size=64k") == 0;
  if (!mounted)
    std::cout << "disk full: cannot mount a tmpfs (" << std::strerror(errno)
              << "); a 4 KiB file-size limit stands in\n";
  setup.writeFirstPrefs();
  Progress kept = playSaving(setup, 2);
  GameProcess::Launch launch = setup.launch(random_());
  // The room is taken only after the good save exists; before that there would be nothing to keep.
  if (mounted)
    fillUp(setup.folder / "filler");
  else
    launch.fileSizeLimit = 4096;
  int logged = playFailing(setup, launch, kFailingShots, mounted ? "No space left on device" : "File too large");
  checkKept(setup, kept, mounted);
  // The files are read anew because prefs.json may have changed under the file-size limit.
  checkStartShows(launch, setup.files().read());
  if (mounted) {
    std::filesystem::remove(setup.folder / "filler");
    Progress again = playSaving(setup, 1);
    // A save puts a new file in place of the old one, so a changed inode shows that a write went
    // through even if the bytes were the same.
    if (again.gamedataInode == kept.gamedataInode) throw HarnessFailure("saving did not resume once there was room");
    if (umount2(setup.folder.c_str(), MNT_DETACH) != 0) throw HarnessFailure("cannot unmount the tmpfs");
  }
  std::cout << "disk full (" << (mounted ? "64 KiB tmpfs" : "file-size limit") << "): " << kFailingShots
            << " shots rated, " << logged << " failed saves logged, the earlier save kept byte for byte"
            << (mounted ? ", saving resumed once there was room" : "") << "\n";
}

void FaultRounds::readOnly() {
  GameSetup setup = setupIn("readonly");
  setup.writeFirstPrefs();
  Progress kept = playSaving(setup, 2);
  // Uid 65534 needs search permission on the parent to reach the folder at all.
  chmod(base_.folder.c_str(), 0755);
  // Without write permission on a directory no file can be created in it or renamed into it, while
  // 0555 still lets the game list and read what is there.
  chmod(setup.dataDir().c_str(), 0555);
  chmod(setup.folder.c_str(), 0555);
  GameProcess::Launch launch = setup.launch(random_());
  launch.asNobody = true;
  int logged = playFailing(setup, launch, kFailingShots, "UnauthorizedAccessException: Permission denied");
  checkKept(setup, kept, true);
  checkStartShows(launch, kept);
  chmod(setup.folder.c_str(), 0755);
  chmod(setup.dataDir().c_str(), 0755);
  std::cout << "read-only data folder (as uid " << (geteuid() == 0 ? 65534 : geteuid()) << "): " << kFailingShots
            << " shots rated, " << logged << " failed saves logged, every file kept byte for byte\n";
}

}  // namespace crashharness
