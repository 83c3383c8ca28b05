// Reads a Standard MIDI File's tempo map and last event, to know when its music ends.
#include "sound/midi_length.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace zm {

namespace {

inline constexpr std::uint32_t kDefaultTempo = 500000;  // microseconds a quarter: 120 beats

// Reads the file front to back; any read past the end marks the whole read as failed.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  bool ok() const { return ok_; }
  bool atEnd() const { return at_ >= bytes_.size(); }
  std::size_t left() const { return bytes_.size() - at_; }
  std::uint8_t byte() {
    if (atEnd()) {
      ok_ = false;
      return 0;
    }
    return bytes_[at_++];
  }
  std::uint32_t big(int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = value << 8 | byte();
    return value;
  }
  std::uint32_t little(int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) value |= std::uint32_t(byte()) << (8 * i);
    return value;
  }
  // A variable-length number: seven bits a byte, at most four bytes.
  std::uint32_t variable() {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      const std::uint8_t b = byte();
      value = value << 7 | (b & 0x7F);
      if (!(b & 0x80)) return value;
    }
    ok_ = false;
    return 0;
  }
  // Reads a four-letter chunk name: whether it is `expected`.
  bool tag(std::string_view expected) {
    bool same = true;
    for (char c : expected) same = byte() == static_cast<std::uint8_t>(c) && same;
    return same && ok_;
  }
  std::span<const std::uint8_t> take(std::size_t count) {
    if (count > left()) {
      ok_ = false;
      at_ = bytes_.size();
      return {};
    }
    auto part = bytes_.subspan(at_, count);
    at_ += count;
    return part;
  }
  void skip(std::size_t count) { take(count); }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

struct TempoChange {
  std::uint64_t tick;
  std::uint32_t tempo;
};

// Reads one track's events; gives its last event's tick, and adds its tempo changes.
std::optional<std::uint64_t> readTrack(std::span<const std::uint8_t> bytes,
                                       std::vector<TempoChange>& tempi) {
  Reader in(bytes);
  std::uint64_t tick = 0;
  std::uint8_t running = 0;
  while (!in.atEnd()) {
    tick += in.variable();
    std::uint8_t status = in.byte();
    if (!in.ok()) return std::nullopt;
    if (status < 0x80) {
      // Running status: this byte is the first data byte of a message like the last one.
      if (running == 0) return std::nullopt;
      const int more = (running & 0xE0) == 0xC0 ? 0 : 1;
      in.skip(more);
    } else if (status < 0xF0) {
      running = status;
      in.skip((status & 0xE0) == 0xC0 ? 1 : 2);
    } else if (status == 0xFF) {
      running = 0;
      const std::uint8_t type = in.byte();
      auto data = in.take(in.variable());
      if (!in.ok()) return std::nullopt;
      if (type == 0x51 && data.size() == 3)
        tempi.push_back({tick, std::uint32_t(data[0]) << 16 | data[1] << 8 | data[2]});
      if (type == 0x2F) return tick;  // the end of the track
    } else if (status == 0xF0 || status == 0xF7) {
      running = 0;
      in.skip(in.variable());
    } else {
      return std::nullopt;  // a real-time or system message has no place in a file
    }
    if (!in.ok()) return std::nullopt;
  }
  return tick;
}

// The bare file inside a RIFF "RMID" wrapper: the content of its "data" chunk.
std::optional<std::span<const std::uint8_t>> unwrapRiff(std::span<const std::uint8_t> file) {
  Reader in(file);
  if (!in.tag("RIFF")) return file;
  in.little(4);
  if (!in.tag("RMID")) return std::nullopt;
  while (in.ok() && !in.atEnd()) {
    const bool data = in.tag("data");
    if (!in.ok()) return std::nullopt;
    const std::uint32_t size = in.little(4);
    auto content = in.take(size);
    if (!in.ok()) return std::nullopt;
    if (data) return content;
    in.skip(size % 2);  // chunks keep an even length
  }
  return std::nullopt;
}

}  // namespace

std::optional<double> midiFileSeconds(std::span<const std::uint8_t> file) {
  auto bare = unwrapRiff(file);
  if (!bare) return std::nullopt;
  Reader in(*bare);
  if (!in.tag("MThd")) return std::nullopt;
  const std::uint32_t headerSize = in.big(4);
  if (!in.ok() || headerSize < 6) return std::nullopt;
  const std::uint32_t format = in.big(2);
  in.big(2);  // the track count: the chunks themselves are read, however many there are
  const std::uint32_t division = in.big(2);
  in.skip(headerSize - 6);
  if (!in.ok() || format > 1 || division == 0) return std::nullopt;

  std::vector<TempoChange> tempi;
  std::optional<std::uint64_t> lastTick;
  while (!in.atEnd()) {
    const bool track = in.tag("MTrk");
    const std::uint32_t size = in.big(4);
    auto chunk = in.take(size);
    if (!in.ok()) return std::nullopt;
    if (!track) continue;  // a chunk of a kind a sequencer does not know is passed over
    auto end = readTrack(chunk, tempi);
    if (!end) return std::nullopt;
    lastTick = std::max(lastTick.value_or(0), *end);
  }
  if (!lastTick) return std::nullopt;

  if (division & 0x8000) {
    // Time code: frames a second (29 stands for 29.97) times ticks a frame; tempo plays no part.
    const int frames = -static_cast<std::int8_t>(division >> 8);
    const int ticksPerFrame = division & 0xFF;
    const double rate = frames == 29 ? 29.97 : frames;
    if (rate <= 0 || ticksPerFrame == 0) return std::nullopt;
    return double(*lastTick) / (rate * ticksPerFrame);
  }
  // Tempo changes from any track apply to all of them; at one tick, the later one holds.
  std::stable_sort(tempi.begin(), tempi.end(),
                   [](const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; });
  double seconds = 0;
  std::uint64_t tick = 0;
  std::uint32_t tempo = kDefaultTempo;
  for (const TempoChange& change : tempi) {
    if (change.tick >= *lastTick) break;
    seconds += double(change.tick - tick) * tempo / 1e6 / division;
    tick = change.tick;
    tempo = change.tempo;
  }
  return seconds + double(*lastTick - tick) * tempo / 1e6 / division;
}

}  // namespace zm
