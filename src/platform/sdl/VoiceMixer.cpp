#include "platform/sdl/VoiceMixer.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

bool VoiceMixer::start(std::span<const std::int16_t> clip, float volume) {
  if (clip.empty()) return false;
  auto free = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.busy(); });
  if (free == voices_.end()) return false;
  *free = Voice{clip, 0, std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f};
  return true;
}

void VoiceMixer::stop() { voices_.fill(Voice{}); }

void VoiceMixer::mix(std::span<std::int16_t> out) {
  // In blocks on the stack: this runs on the audio thread, which must not wait on the allocator.
  for (std::size_t from = 0; from < out.size(); from += kBlock)
    mixBlock(out.subspan(from, std::min(kBlock, out.size() - from)));
}

void VoiceMixer::mixBlock(std::span<std::int16_t> out) {
  // Summed in float and cut once at the end: two loud hits together saturate rather than wrap.
  constexpr float lowest = std::numeric_limits<std::int16_t>::min();
  constexpr float highest = std::numeric_limits<std::int16_t>::max();
  std::array<float, kBlock> sum{};
  for (Voice& voice : voices_) {
    if (!voice.busy()) continue;
    std::size_t n = std::min(out.size(), voice.clip.size() - voice.at);
    for (std::size_t i = 0; i < n; ++i) sum[i] += voice.clip[voice.at + i] * voice.volume;
    voice.at += n;
    if (!voice.busy()) voice = Voice{};
  }
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = static_cast<std::int16_t>(std::lround(std::clamp(sum[i], lowest, highest)));
}

std::vector<float> VoiceMixer::volumes() const {
  std::vector<float> out;
  for (const Voice& voice : voices_)
    if (voice.busy()) out.push_back(voice.volume);
  return out;
}

}  // namespace platform
