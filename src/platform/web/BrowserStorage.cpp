#include "platform/web/BrowserStorage.hpp"

#include <emscripten.h>

#include <string>

#include "platform/files/AtomicFile.hpp"
#include "platform/files/SaveHealth.hpp"

namespace platform {

namespace {

// Set by every file written in a frame; the folder goes back to IndexedDB once, after the frame,
// with the preferences and the star files as the frame left them.
bool wroteFiles = false;
int noticeSeen = 0;

EM_JS(void, commitFolder, (), {
  if (Module.caromStorage) Module.caromStorage.commit();
});

EM_JS(int, noticeVersion, (), { return Module.caromStorage ? Module.caromStorage.version : 0; });

EM_JS(int, noticeLength, (), { return Module.caromStorage ? lengthBytesUTF8(Module.caromStorage.notice) + 1 : 1; });

EM_JS(void, copyNotice, (char* into, int size),
      { stringToUTF8(Module.caromStorage ? Module.caromStorage.notice : "", into, size); });

}  // namespace

void BrowserStorage::keepInStep() { AtomicFile::setWrittenHook(&BrowserStorage::written); }

void BrowserStorage::written(const std::filesystem::path&) { wroteFiles = true; }

void BrowserStorage::afterFrame(SaveHealth& health) {
  if (wroteFiles) {
    wroteFiles = false;
    commitFolder();
  }
  int version = noticeVersion();
  if (version == noticeSeen) return;
  noticeSeen = version;
  std::string notice(static_cast<std::size_t>(noticeLength()), '\0');
  copyNotice(notice.data(), static_cast<int>(notice.size()));
  notice.resize(notice.find('\0'));
  if (notice.empty())
    health.succeed(SaveHealth::Part::Storage);
  else
    health.fail(SaveHealth::Part::Storage, notice);
}

}  // namespace platform
