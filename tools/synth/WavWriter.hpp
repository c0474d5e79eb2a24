#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace synth {

/// Writes 16-bit mono PCM WAV at the clip rate, the one format the game's mixer is given.
/// Throws std::runtime_error naming the file when it cannot be written.
void writeWav(const std::filesystem::path& path, const std::vector<std::int16_t>& samples);

}  // namespace synth
