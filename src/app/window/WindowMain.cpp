// The game in a window, built as a module of its own (carom-window.so): the carom binary loads it
// only for a run that opens a window (app::WindowModule), so that a headless run never loads SDL,
// SDL_image, SDL_ttf or fontconfig. The module holds the whole game besides the window and shows
// nothing of it but its one entry point; the command line is read again here, as the binary read it.

#include <iostream>

#include "app/App.hpp"
#include "app/Options.hpp"
#include "app/WindowModule.hpp"
#include "platform/files/Assets.hpp"
#include "platform/sdl/SdlAudio.hpp"
#include "platform/sdl/SdlError.hpp"
#include "platform/sdl/SdlFrontend.hpp"
#include "platform/sdl/WindowPrefs.hpp"

namespace {

/// A replay or a screenshot opens exactly as its command line says and leaves the player's own
/// window, as the last session left it, alone.
bool remembersWindow(const app::Options& o) { return !o.replay && !o.screenshot; }

/// The last session's window, under what the command line asks for; a size asked for is a window.
platform::WindowPlacement openingPlacement(const app::Options& o, const std::filesystem::path& prefs) {
  platform::WindowPlacement asked{o.width, o.height, std::nullopt, std::nullopt, o.fullscreen};
  if (!remembersWindow(o)) return asked;
  platform::WindowPlacement p = platform::WindowPrefs::load(prefs, asked);
  if (o.sizeGiven) {
    p.width = o.width;
    p.height = o.height;
  }
  if (o.sizeGiven || o.fullscreen || o.windowed) p.fullscreen = o.fullscreen;
  return p;
}

int inWindow(const app::Options& o) {
  std::filesystem::path assets = o.assets.value_or(platform::Assets::defaultRoot());
  std::filesystem::path prefs = app::prefsFile(o);
  auto fit = remembersWindow(o) ? platform::SdlFrontend::Fit::ToScreens : platform::SdlFrontend::Fit::AsAsked;
  platform::SdlFrontend frontend(openingPlacement(o, prefs), assets, fit);
  frontend.setPixelRatio(o.pixelRatio);
  platform::SdlAudio audio(assets);
  frontend.onFocusChanged = [&audio](bool focused) { audio.setMuted(!focused); };
  int code = app::run(o, frontend, audio, std::cout);
  // The game's store has written its last values by now; the window's go in beside them.
  if (remembersWindow(o)) platform::WindowPrefs::save(prefs, frontend.placement());
  return code;
}

}  // namespace

extern "C" int carom_window_main(int argc, char** argv) {
  int exitCode = 0;
  auto options = app::parseCommandLine(argc, argv, exitCode);
  if (!options) return exitCode;
  try {
    return inWindow(*options);
  } catch (const platform::SdlError& e) {
    std::cerr << "carom: " << e.what() << '\n';
    return 1;
  }
}
