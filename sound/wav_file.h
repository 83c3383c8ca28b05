// Writing a WAV file in the format of the game's cues: 16-bit PCM, one channel.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace zm {

// Writes samples at `rate` frames a second; false when the file could not be written.
inline bool writeMonoWav(const std::filesystem::path& path,
                         const std::vector<std::int16_t>& samples, std::uint32_t rate) {
  std::ofstream out(path, std::ios::binary);
  // RIFF fields are little-endian, as is every machine the game is built for.
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);        // size of the format chunk
  u16(1);         // PCM
  u16(1);         // one channel
  u32(rate);      // frames a second
  u32(rate * 2);  // bytes a second
  u16(2);         // bytes a frame
  u16(16);        // bits a sample
  out.write("data", 4);
  u32(bytes);
  out.write(reinterpret_cast<const char*>(samples.data()), bytes);
  return bool(out);
}

}  // namespace zm
