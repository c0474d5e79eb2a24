/*
 * Drives one Session from start to exit code: passes repeat until one returns false, and finish
 * runs even when start has failed.
 */
#include "app/App.hpp"

#include "app/Session.hpp"
#include "platform/files/UserPaths.hpp"

namespace app {

std::filesystem::path prefsFile(const Options& o) { return o.prefs.value_or(platform::UserPaths::defaultPrefsFile()); }

int run(const Options& o, platform::Frontend& frontend, platform::AudioDevice& audio, std::ostream& out) {
  Session session(o, frontend, audio, out);
  if (session.start())
    while (session.pass()) {
    }
  return session.finish();
}

}  // namespace app
