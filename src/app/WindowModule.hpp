#pragma once

#include <filesystem>
#include <vector>

/// The entry point of the window module: runs the game in a window with this command line and
/// returns the exit code (src/app/window/WindowMain.cpp).
extern "C" __attribute__((visibility("default"))) int carom_window_main(int argc, char** argv);

namespace app {

/// The game in a window lives in a module of its own, carom-window.so, which brings SDL and the
/// libraries it draws and writes with; a headless run never loads it. It sits beside the binary
/// in a build tree and in lib/carom under the prefix of an installed one.
class WindowModule {
 public:
  /// Loads the module and runs the game in a window. A module missing or unloadable is one line
  /// on stderr and exit code 1.
  static int run(int argc, char** argv);
  /// Where the module is looked for, in order: under the installed tree the binary is in, then
  /// beside the binary.
  static std::vector<std::filesystem::path> places();
};

}  // namespace app
