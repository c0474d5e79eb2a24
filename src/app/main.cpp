#include <iostream>

#include "app/App.hpp"
#include "app/Options.hpp"
#include "platform/Assets.hpp"
#include "platform/headless/HeadlessFrontend.hpp"
#include "platform/headless/RecordingAudio.hpp"
#include "platform/sdl/SdlAudio.hpp"
#include "platform/sdl/SdlFrontend.hpp"
#include "platform/sdl/SdlError.hpp"

int main(int argc, char** argv) {
  int exitCode = 0;
  auto options = app::parseCommandLine(argc, argv, exitCode);
  if (!options) return exitCode;
  if (options->headless) {
    platform::HeadlessFrontend frontend(options->width, options->height);
    platform::RecordingAudio audio;
    return app::run(*options, frontend, audio, std::cout);
  }
  try {
    platform::SdlFrontend frontend(options->width, options->height, options->fullscreen,
                                   options->assets.value_or(platform::Assets::defaultRoot()));
    platform::SdlAudio audio(options->assets.value_or(platform::Assets::defaultRoot()));
    return app::run(*options, frontend, audio, std::cout);
  } catch (const platform::SdlError& e) {
    std::cerr << "carom: " << e.what() << '\n';
    return 1;
  }
}
