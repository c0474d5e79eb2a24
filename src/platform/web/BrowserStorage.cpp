#include "platform/web/BrowserStorage.hpp"

#include <emscripten.h>

#include <chrono>

#include "platform/files/AtomicFile.hpp"

namespace platform {

namespace {

// Asks the page to write the folder back; the page runs one sync at a time and one more after
// it when files changed meanwhile (see the page's storage script).
EM_JS(void, requestSync, (), {
  if (Module.caromStorage) Module.caromStorage.sync();
});

// IDBFS tells a changed file by its time stamp in milliseconds: two saves of a file in the same
// millisecond would look like one, and the second would never reach IndexedDB.
long long lastStamp = 0;

}  // namespace

void BrowserStorage::keepInStep() { AtomicFile::setWrittenHook(&BrowserStorage::written); }

void BrowserStorage::written(const std::filesystem::path& path) {
  using namespace std::chrono;
  long long now = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  lastStamp = now > lastStamp ? now : lastStamp + 1;
  // The stamp in milliseconds, as IDBFS compares it (utime would take whole seconds).
  EM_ASM(
      {
        try {
          var node = FS.lookupPath(UTF8ToString($0)).node;
          node.timestamp = $1;
        } catch (e) {
        }
      },
      path.c_str(), static_cast<double>(lastStamp));
  requestSync();
}

}  // namespace platform
