// The preferences file as the game loads it at start, as a file of any shape or size. Any bytes
// give a store (a damaged file is set aside); what the store then saves loads back to the same
// values, and the progress keys come out of LoadPrefs with their defaults and the level cap. A
// pipe, folder or device under the name is left as it is and nothing is saved over it.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string_view>

#include "FuzzDir.hpp"
#include "campaign/ProgressPrefs.hpp"
#include "platform/files/PrefsStore.hpp"

namespace {

/// The store warns on stderr about every damaged file; a million warnings would drown the
/// fuzzer's own report, so they go nowhere while the store works.
class QuietStderr {
 public:
  QuietStderr() : saved_(dup(2)) {
    int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    dup2(null, 2);
    close(null);
  }
  ~QuietStderr() {
    dup2(saved_, 2);
    close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static FuzzDir dir;
  dir.clear();
  auto planted = FuzzDir::shapeOf(std::string_view(reinterpret_cast<const char*>(data), size));
  FuzzDir::Shape shape = dir.plant("prefs.json", planted);
  QuietStderr quiet;
  platform::PrefsStore store(dir / "prefs.json");
  campaign::ProgressPrefs::LoadPrefs(store);
  using P = campaign::ProgressPrefs;
  for (auto key : {P::kSound, P::kMode, P::kPlayLevel, P::kHighScore, P::kLastLevel, P::kGameComplete})
    if (!store.hasKey(key)) std::abort();
  if (store.getInt(P::kLastLevel) > P::kLastLevelCap) std::abort();
  store.setString("fuzz.marker", "written");  // a flush writes only what changed
  bool notAFile = shape == FuzzDir::Shape::Pipe || shape == FuzzDir::Shape::Folder || shape == FuzzDir::Shape::Device;
  if (notAFile) {
    // Neither read, moved aside nor replaced: the store keeps its values to itself.
    struct stat info {};
    if (!store.flush() || lstat((dir / "prefs.json").c_str(), &info) != 0 || S_ISREG(info.st_mode)) std::abort();
    if (std::filesystem::exists(std::filesystem::symlink_status(dir / "prefs.json.bad"))) std::abort();
    return 0;
  }
  if (store.flush()) std::abort();
  platform::PrefsStore again(dir / "prefs.json");
  if (again.snapshot() != store.snapshot()) std::abort();
  return 0;
}
