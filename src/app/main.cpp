/*
 * Reads the command line, then either hands the run to the window module or plays it headless in
 * this process, and exits with that run's code.
 */
#include <iostream>

#include "app/App.hpp"
#include "app/Options.hpp"
#include "app/WindowModule.hpp"
#include "platform/headless/HeadlessFrontend.hpp"
#include "platform/scene/AudioDevice.hpp"

int main(int argc, char** argv) {
  int exitCode = 0;
  auto options = app::parseCommandLine(argc, argv, exitCode);
  if (!options) return exitCode;
  // The module takes the raw arguments, not these options, and parses them again itself.
  if (!options->headless) return app::WindowModule::run(argc, argv);
  platform::HeadlessFrontend frontend(options->width, options->height, options->pixelRatio);
  platform::SilentAudio audio;  // the @sound lines come from the game; nothing to keep here
  return app::run(*options, frontend, audio, std::cout);
}
