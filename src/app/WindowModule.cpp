#include "app/WindowModule.hpp"

#include <dlfcn.h>

#include <string>

#include "platform/base/Diagnostics.hpp"

#ifndef CAROM_WINDOW_FROM_BINARY
#define CAROM_WINDOW_FROM_BINARY "../lib/carom/carom-window.so"
#endif

namespace app {

std::vector<std::filesystem::path> WindowModule::places() {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || self.empty()) return {};
  std::filesystem::path dir = self.parent_path();
  return {(dir / CAROM_WINDOW_FROM_BINARY).lexically_normal(), dir / "carom-window.so"};
}

int WindowModule::run(int argc, char** argv) {
  std::string tried, error = "not found";
  for (const std::filesystem::path& place : places()) {
    std::error_code ec;
    if (!std::filesystem::exists(place, ec)) {
      tried += (tried.empty() ? "" : ", ") + place.string();
      continue;
    }
    // Never closed: SDL's threads and exit handlers live in it until the process ends. Bound
    // lazily, as a linked program is: its link already checked that every symbol is there.
    void* module = dlopen(place.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!module) {
      error = dlerror();
      tried = place.string();
      break;
    }
    auto* windowMain = reinterpret_cast<decltype(&carom_window_main)>(dlsym(module, "carom_window_main"));
    if (windowMain) return windowMain(argc, argv);
    error = "no carom_window_main in it";
    tried = place.string();
    break;
  }
  platform::warn("cannot load the window module (" + tried + "): " + error);
  return 1;
}

}  // namespace app
