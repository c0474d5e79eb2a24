/*
 * Takes a snapshot of a game's saves and throws HarnessFailure rather than return a partial one.
 * Reading loads the raw bytes of the three files, notes their inode numbers and only then decodes
 * the bytes. Storing the play level goes through the same read, so it needs all three files to be
 * whole before it changes a preference.
 */
#include "SaveFiles.hpp"

#include <sys/stat.h>

#include <algorithm>

#include "campaign/Nrbf.hpp"
#include "platform/base/Numbers.hpp"
#include "platform/files/AtomicFile.hpp"
#include "platform/files/DataDir.hpp"

namespace crashharness {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kEntries = 2401;

std::vector<std::int32_t> gamedataCounts(const std::string& bytes) {
  if (bytes.empty()) return std::vector<std::int32_t>(kEntries, 0);
  auto decoded = campaign::Nrbf::read(bytes);
  if (decoded.failure) throw HarnessFailure("gamedata.bin is torn: " + decoded.failure->text());
  if (!decoded.record || decoded.record->stars.size() != kEntries)
    throw HarnessFailure("gamedata.bin does not hold 2401 star counts");
  return decoded.record->stars;
}

std::vector<std::int32_t> linesCounts(const std::string& bytes) {
  if (bytes.empty()) return std::vector<std::int32_t>(kEntries, 0);
  if (bytes.back() != '\n') throw HarnessFailure("lines.dat is torn: its last line has no ending");
  std::vector<std::int32_t> counts;
  for (std::size_t start = 0; start < bytes.size();) {
    // The check for a final '\n' above means this search finds one from every start, so end is a
    // real position and the loop moves forward.
    std::size_t end = bytes.find('\n', start);
    auto value = platform::Numbers::parseInt(std::string_view(bytes).substr(start, end - start));
    if (!value) throw HarnessFailure("lines.dat is torn: line " + std::to_string(counts.size()) + " is no number");
    counts.push_back(*value);
    start = end + 1;
  }
  if (counts.size() != kEntries) throw HarnessFailure("lines.dat has " + std::to_string(counts.size()) + " lines");
  return counts;
}

std::uintmax_t inodeOf(const fs::path& file) {
  struct stat info {};
  return stat(file.c_str(), &info) == 0 ? info.st_ino : 0;
}

// Only a missing file becomes empty bytes. Any other read error throws, so an unreadable save is
// not mistaken for one that was never written.
std::string fileOrEmpty(const fs::path& file) {
  platform::IoError error;
  auto bytes = platform::DataDir(file.parent_path()).readAll(file.filename().string(), &error);
  if (!bytes && error.kind != "FileNotFoundException") throw HarnessFailure(file.string() + ": " + error.text());
  return bytes.value_or("");
}

}  // namespace

SaveFiles::SaveFiles(fs::path dataDir, fs::path prefsFile)
    : dataDir_(std::move(dataDir)), prefsFile_(std::move(prefsFile)) {}

Progress SaveFiles::read() const {
  Progress p;
  p.gamedataBytes = fileOrEmpty(dataDir_ / "gamedata.bin");
  p.linesBytes = fileOrEmpty(dataDir_ / "lines.dat");
  p.prefsBytes = fileOrEmpty(prefsFile_);
  p.gamedataInode = inodeOf(dataDir_ / "gamedata.bin");
  p.linesInode = inodeOf(dataDir_ / "lines.dat");
  p.prefsInode = inodeOf(prefsFile_);
  p.gamedata = gamedataCounts(p.gamedataBytes);
  p.lines = linesCounts(p.linesBytes);
  // The false turns a parse error into a discarded value instead of an exception. Empty bytes are
  // discarded too, so a missing preferences file fails here, while the other two files fall back
  // to 2401 zeros.
  p.prefs = nlohmann::json::parse(p.prefsBytes, nullptr, false);
  if (p.prefs.is_discarded() || !p.prefs.is_object()) throw HarnessFailure("prefs.json is not a whole JSON object");
  return p;
}

int SaveFiles::strayTempFiles() const {
  int count = 0;
  for (const fs::path& dir : {dataDir_, prefsFile_.parent_path()}) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec))
      count += entry.path().filename().string().find(".tmp-") != std::string::npos;
    // When both files share one folder, the first pass has seen everything; a second would count
    // each temp file twice.
    if (dir == prefsFile_.parent_path() && dir == dataDir_) break;
  }
  return count;
}

void SaveFiles::setPlayLevel(int level) const {
  // Starting from the stored object keeps the other preferences when the file is rewritten.
  nlohmann::json prefs = read().prefs;
  prefs["PlayLevel"] = level;
  if (auto error = platform::AtomicFile::write(prefsFile_, prefs.dump(2) + "\n"))
    throw HarnessFailure("cannot store PlayLevel: " + error->text());
}

}  // namespace crashharness
