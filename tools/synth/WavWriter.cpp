/*
 * Assembles the header and samples in memory, then writes them to disk in one go.
 */
#include "WavWriter.hpp"

#include <fstream>
#include <stdexcept>
#include <string>

#include "Clip.hpp"

namespace synth {

namespace {

// WAV is little-endian whatever the machine, so bytes are laid out by hand.
void put(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::string header(std::uint32_t dataBytes) {
  std::string h = "RIFF";
  // The RIFF size leaves out its own first 8 bytes: 44 header bytes less 8 is 36.
  put(h, 36 + dataBytes, 4);
  h += "WAVEfmt ";
  put(h, 16, 4);
  put(h, 1, 2);  // PCM
  put(h, 1, 2);  // mono
  put(h, Clip::kRate, 4);
  // Bytes per second, 88200 at two bytes a frame.
  put(h, Clip::kRate * 2, 4);
  put(h, 2, 2);
  put(h, 16, 2);
  h += "data";
  put(h, dataBytes, 4);
  return h;
}

}  // namespace

void writeWav(const std::filesystem::path& path, const std::vector<std::int16_t>& samples) {
  std::string bytes = header(static_cast<std::uint32_t>(samples.size() * 2));
  // Going through uint16_t keeps the bit pattern: -2 becomes 0xFFFE, stored as FE FF.
  for (std::int16_t s : samples) put(bytes, static_cast<std::uint16_t>(s), 2);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Flushing brings out buffered write errors here; a failed open is caught too.
  if (!file.flush()) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace synth
