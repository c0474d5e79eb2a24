#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace platform {

/// Up to 32 clips sounding at once, summed into one buffer of 16-bit samples. The clips are
/// already in the output's layout (rate and channels), so a voice only walks its samples; the
/// mixer holds no clip of its own, and whoever owns the clips keeps them alive while it plays.
class VoiceMixer {
 public:
  static constexpr std::size_t kVoices = 32;

  /// Starts `clip` at `volume` (0..1) on a free voice; false, and nothing starts, when every
  /// voice is busy or the clip is empty.
  bool start(std::span<const std::int16_t> clip, float volume);
  /// Silences every voice at once and frees it.
  void stop();
  /// Fills `out` with the sum of what sounds, cut to the 16-bit range; a voice that reaches its
  /// clip's end is freed, and where nothing sounds the output is silence.
  void mix(std::span<std::int16_t> out);

  /// The volume of every voice now sounding.
  std::vector<float> volumes() const;

 private:
  struct Voice {
    std::span<const std::int16_t> clip;
    std::size_t at = 0;
    float volume = 0;
    bool busy() const { return at < clip.size(); }
  };
  static constexpr std::size_t kBlock = 512;
  /// At most kBlock samples.
  void mixBlock(std::span<std::int16_t> out);

  std::array<Voice, kVoices> voices_{};
};

}  // namespace platform
