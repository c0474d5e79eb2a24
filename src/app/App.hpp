#pragma once

#include <filesystem>
#include <ostream>

#include "app/Options.hpp"

namespace platform {
class AudioDevice;
class Frontend;
}  // namespace platform

namespace app {

/// Runs the game with the given frontend and sound device: builds the Game from the options,
/// registers the scenes, wires the log and the replay, runs the loop. Returns the exit code.
int run(const Options& options, platform::Frontend& frontend, platform::AudioDevice& audio, std::ostream& out);

/// The preferences file the game keeps: --prefs, else the user's default.
std::filesystem::path prefsFile(const Options& options);

}  // namespace app
